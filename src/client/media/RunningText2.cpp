/*
 * Scrolls one line, a text and an optional underlined link, round and round until it is stopped.
 * Starting measures the line once and sets the timer going; each step shifts m_offset, and
 * painting draws a cached picture of the line there. m_running outlives hiding, so showing the
 * ticker again resumes from the same offset. Releasing the mouse on the link requests a login if
 * no customer is stored.
 */
#include "client/media/RunningText2.h"

#include "foundation/timing/TimerClock.h"
#include "foundation/user/UserActivity.h"
#include "client/skins/Theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Pixels between text and link, counted in the line's width only when there is a link.
constexpr int kGap = 32;
}

RunningText2::RunningText2(QWidget* parent) : QWidget(parent)
{
    setFont(Theme::font(Theme::FONT_SMALL + 2));
    connect(&runningTextTimer, &QTimer::timeout, this, &RunningText2::step);
    hide();
}

void RunningText2::stopRunningText()
{
    m_running = false;
    runningTextTimer.stop();
    m_text.clear();
    m_link.clear();
    m_textAdvance = 0;
    m_width = 0;
    m_line = QPixmap();
    m_offset = screenWidth();
    hide();
}

int RunningText2::screenWidth() const
{
    return parentWidget() ? parentWidget()->width() : width();
}

void RunningText2::startRunningTextOnStart(const QString& text, const QString& link)
{
    // Resetting first puts the offset at the right edge and drops the old picture; paintEvent
    // redraws only when m_line is null, so the former text would otherwise stay on screen.
    stopRunningText();
    m_text = text;
    m_link = link;
    // Laid out once: each step and each paint asks for these widths.
    const QFontMetrics fm(font());
    m_textAdvance = fm.horizontalAdvance(m_text);
    // A 200 px text with an 80 px link makes 200 + 32 + 80 = 312; without a link it is 200.
    m_width = m_textAdvance + (m_link.isEmpty() ? 0 : kGap + fm.horizontalAdvance(m_link));
    m_running = true;
    m_passWidth = screenWidth();
    show();
    // Under a hidden parent, show() does not make the ticker visible; showEvent then starts the
    // timer later.
    if (isVisible())
        runningTextTimer.start(TimerClock::delay(STEP_MS));
}

void RunningText2::showEvent(QShowEvent*)
{
    if (m_running && !runningTextTimer.isActive())
        runningTextTimer.start(TimerClock::delay(STEP_MS));
}

void RunningText2::hideEvent(QHideEvent*)
{
    runningTextTimer.stop();
}

int RunningText2::textWidth() const
{
    return m_width;
}

// Moves with the line: at offset 100, with a 200 px text and an 80 px link, it starts at 332 and
// is 80 wide. It spans the ticker's full height, and is empty without a link.
QRect RunningText2::linkRect() const
{
    if (m_link.isEmpty())
        return {};
    const int x = m_offset + m_textAdvance + kGap;
    return QRect(x, 0, m_width - m_textAdvance - kGap, height());
}

void RunningText2::step()
{
    const QRect before(m_offset, 0, textWidth(), height());
    m_offset -= STEP_PIXELS;
    // Once the whole line has left on the left it starts again from the right edge.
    if (m_offset + textWidth() <= 0) {
        m_offset = m_passWidth;
        runningTextTimer.start(TimerClock::delay(STEP_MS));
    }
    // Only where the line was and is now changes.
    repaint(before.united(QRect(m_offset, 0, textWidth(), height())) & rect());
}

void RunningText2::drawLine(QPainter& p, int x) const
{
    const QFontMetrics fm(font());
    // Centres the font's box vertically: height 48, ascent 18 and descent 6 give a baseline of 30,
    // leaving 12 px above and below.
    const int base = (height() + fm.ascent() - fm.descent()) / 2;
    p.setFont(font());
    p.setPen(Theme::text());
    p.drawText(x, base, m_text);
    if (!m_link.isEmpty()) {
        QFont f = font();
        f.setUnderline(true);
        p.setFont(f);
        p.setPen(Theme::accent().lighter(140));
        p.drawText(x + m_textAdvance + kGap, base, m_link);
    }
}

void RunningText2::resizeEvent(QResizeEvent*)
{
    // The picture is as tall as the ticker, so a new size makes it stale; the offset is kept and
    // the scroll goes on.
    m_line = QPixmap();
}

void RunningText2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor band = Theme::surface();
    band.setAlpha(220);
    p.fillRect(rect(), band);
    p.fillRect(QRect(0, 0, width(), 2), Theme::accent());
    // The line is laid out and drawn once; each step moves the picture of it.
    const qreal dpr = devicePixelRatioF();
    if (m_line.isNull() && textWidth() > 0) {
        m_line = QPixmap(QSize(textWidth(), height()) * dpr);
        // If the pixmap could not be created it stays null, and the line is drawn directly at the
        // offset below.
        if (!m_line.isNull()) {
            m_line.setDevicePixelRatio(dpr);
            m_line.fill(Qt::transparent);
            QPainter line(&m_line);
            drawLine(line, 0);
        }
    }
    if (m_line.isNull())
        drawLine(p, m_offset);
    else
        p.drawPixmap(m_offset, 0, m_line);
}

void RunningText2::mouseReleaseEvent(QMouseEvent* event)
{
    if (linkRect().contains(event->position().toPoint()) &&
        !UserActivity::getInstance()->getCustomer())
        Q_EMIT loginRequested();
    QWidget::mouseReleaseEvent(event);
}
