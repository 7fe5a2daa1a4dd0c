#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

class HTMLLabel;
class QJsonValue;

// The channel ticker: the channel's text ads fetched from the ads service and scrolled one
// after another, right to left, 4 px every 20 ms; after the last one the list is fetched
// again, and after an empty or failed answer, 60 s later. It acts only on the answer to its
// latest fetch, never fetches more than once a second, and runs until stopRunningText.
// While it is hidden (itself or a screen above it) the text stands still and no timer runs.
class RunningText : public QWidget
{
    Q_OBJECT
public:
    static constexpr int STEP_MS = 20;
    static constexpr int WAIT_MS = 60000;
    static constexpr int MIN_FETCH_GAP_MS = 1000;

    explicit RunningText(QWidget* parent = nullptr);

    // Asks for the ticker ads of {"channel_id"}, remembered for the refetches.
    void getAdsList(const QVariantMap& params);
    // Stops scrolling and waiting and drops any answer still to come; the text is emptied,
    // put at the right edge and the ticker hidden.
    void stopRunningText();

    HTMLLabel* newsTicker;
    int speed = 4;
    QStringList adsList;
    int index = 0;
    QVariantMap params;
    // The scroll timer while a message moves, and the wait before asking again.
    QTimer runningTextTimer;
    QTimer scheduleTimer;
    // Runs for a second after each fetch; a fetch due meanwhile waits for its end.
    QTimer fetchGapTimer;
    // How many fetches were sent since the ticker was made.
    int fetchCount() const { return m_fetches; }
    // Where the moving text's left edge is.
    int textX() const;

    QSize sizeHint() const override { return {800, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fetch();
    void onAnswer(quint64 request, const QJsonValue& answer);
    void onFailure(quint64 request);
    void startPass();
    void step();
    void startWait();
    void fetchGapEnded();

    void moveText(int x);

    // The message drawn once a pass; each step moves it and repaints only where it was and is.
    QPixmap m_text;
    // A pass is under way; its timer runs only while the ticker is shown.
    bool m_moving = false;
    bool m_fetchDue = false;
    quint64 m_request = 0;
    bool m_waitingAnswer = false;
    int m_passWidth = 0;
    int m_textY = 0;
    int m_fetches = 0;
};
