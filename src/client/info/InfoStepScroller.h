#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

class QAbstractItemView;

// Steps a table's vertical scroll position every 5 s. It keeps its own position, which may
// lie past the end of the table (the scroll bar shows the end), so the boards' rule "jump to
// the top once a full row past the end" holds. A hidden view's timer pauses and resumes when
// the view shows again.
class InfoStepScroller : public QObject
{
    Q_OBJECT
public:
    static constexpr int TICK_MS = 5000;

    // The timer follows the visibility of watched (the view itself when none).
    explicit InfoStepScroller(QAbstractItemView* view, QWidget* watched = nullptr);

    // The tick period and the duration of each motion (tests shorten both).
    static void setTiming(int tickMs, int motionMs);

    // Back to the top, the timer started again (first tick a period later).
    void start();
    void stop();
    bool isRunning() const { return m_running; }

    // Distance still to scroll to the end; negative past the end.
    int remaining() const;
    int rowHeight() const;
    int position() const { return m_position; }
    void toTop();
    void moveBy(int pixels);

    // The table's rule: at or past the end to the top, else three rows (the last stretch
    // and 20 pixels more).
    void stepTable();
    // The boards' rule: a full row past the end to the top, else three rows.
    void stepBoard();

Q_SIGNALS:
    void ticked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(int position);

    QPointer<QAbstractItemView> m_view;
    QPointer<QWidget> m_watched;
    QTimer m_timer;
    QVariantAnimation m_motion;
    int m_position = 0;
    bool m_running = false;
};
