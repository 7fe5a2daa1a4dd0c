#include "client/media/RunningText2.h"

#include "foundation/timing/TimerClock.h"
#include "foundation/user/UserActivity.h"
#include "client/skins/Theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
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
    m_offset = screenWidth();
    hide();
}

int RunningText2::screenWidth() const
{
    return parentWidget() ? parentWidget()->width() : width();
}

void RunningText2::startRunningTextOnStart(const QString& text, const QString& link)
{
    stopRunningText();
    m_text = text;
    m_link = link;
    m_running = true;
    m_passWidth = screenWidth();
    show();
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
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(m_text);
    if (!m_link.isEmpty())
        w += kGap + fm.horizontalAdvance(m_link);
    return w;
}

QRect RunningText2::linkRect() const
{
    if (m_link.isEmpty())
        return {};
    const QFontMetrics fm(font());
    const int x = m_offset + fm.horizontalAdvance(m_text) + kGap;
    return QRect(x, 0, fm.horizontalAdvance(m_link), height());
}

void RunningText2::step()
{
    m_offset -= STEP_PIXELS;
    // Once the whole line has left on the left it starts again from the right edge.
    if (m_offset + textWidth() <= 0) {
        m_offset = m_passWidth;
        runningTextTimer.start(TimerClock::delay(STEP_MS));
    }
    update();
}

void RunningText2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor band = Theme::surface();
    band.setAlpha(220);
    p.fillRect(rect(), band);
    p.fillRect(QRect(0, 0, width(), 2), Theme::accent());
    const QFontMetrics fm(font());
    const int base = (height() + fm.ascent() - fm.descent()) / 2;
    p.setPen(Theme::text());
    p.drawText(m_offset, base, m_text);
    if (!m_link.isEmpty()) {
        QFont f = font();
        f.setUnderline(true);
        p.setFont(f);
        p.setPen(Theme::accent().lighter(140));
        p.drawText(linkRect().x(), base, m_link);
    }
}

void RunningText2::mouseReleaseEvent(QMouseEvent* event)
{
    if (linkRect().contains(event->position().toPoint()) &&
        !UserActivity::getInstance()->getCustomer())
        Q_EMIT loginRequested();
    QWidget::mouseReleaseEvent(event);
}
