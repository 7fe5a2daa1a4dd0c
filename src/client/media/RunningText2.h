#pragma once

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

// The root container's start-up ticker: a text with its link text beside it, scrolled from
// the right edge of the main screen to the left, 4 px every 20 ms, again and again until it
// is stopped. While it is hidden (itself or a screen above it) the text stands still and no
// timer runs.
class RunningText2 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int STEP_PIXELS = 4;
    static constexpr int STEP_MS = 20;

    explicit RunningText2(QWidget* parent = nullptr);

    void stopRunningText();
    void startRunningTextOnStart(const QString& text, const QString& link);

    QString text() const { return m_text; }
    QString link() const { return m_link; }
    bool isRunning() const { return runningTextTimer.isActive(); }
    // Left edge of the text, relative to the ticker.
    int offset() const { return m_offset; }
    QRect linkRect() const;
    // The scroll timer: one step a tick.
    QTimer runningTextTimer;
    QSize sizeHint() const override { return {800, 48}; }

Q_SIGNALS:
    // The link text was pressed while no customer is stored.
    void loginRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step();
    int textWidth() const;
    // The text and the link beside it, the text's left edge at x.
    void drawLine(QPainter& p, int x) const;
    // The width of the main screen, where a pass starts.
    int screenWidth() const;

    QString m_text;
    QString m_link;
    int m_offset = 0;
    int m_passWidth = 0;
    // The text's width and the whole line's (the text, the gap and the link).
    int m_textAdvance = 0;
    int m_width = 0;
    // The line drawn once at the ticker's height; empty until the next paint draws it.
    QPixmap m_line;
    // Started and not stopped; its timer runs only while it is shown.
    bool m_running = false;
};
