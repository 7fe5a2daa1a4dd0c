#pragma once

#include <QFrame>
#include <QList>
#include <QTimer>

class OverlayCache;
class QLabel;

// The edition counter: nine digits of one number polled from the counter server (a plain GET
// of "/vintaro/api/province/list" on the address of the setting "counter/server_domain"),
// 1 s after it is first shown with the feature "vintaro", then 30 s after each answer or
// failure. Hidden and out of the layout until the shell shows it.
class CounterView : public QFrame
{
    Q_OBJECT
public:
    static constexpr int FIRST_DELAY_MS = 1000;
    static constexpr int DELAY_MS = 30000;
    static constexpr int DIGITS = 9;

    explicit CounterView(QWidget* parent = nullptr);

    // Arms the first poll when the edition has the feature "vintaro"; once.
    void start();
    bool isPolling() const { return m_started; }
    // The delays (tests shorten them).
    void setDelays(int firstMs, int laterMs);

    // The nine digits shown, most significant first.
    QString digits() const;
    // Shows the last nine digits of a total; a negative total shows zeros.
    void setTotal(qint64 total);
    // total_certificate of an answer: a number or a decimal text, a fraction cut off; 0 for
    // anything else.
    static qint64 totalOf(const QByteArray& answer);

    QList<QLabel*> digitLabels;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void poll();
    void arm();

    OverlayCache* m_cache;

    QTimer m_timer;
    int m_delay = FIRST_DELAY_MS;
    int m_later = DELAY_MS;
    bool m_started = false;
};
