/*
 * Scrolls a view down in steps and back to the top at the end. The timer passes its timeouts to
 * ticked, while stepTable() and stepBoard() each make one step through moveBy(). The position is
 * kept in m_position and may run past the scroll bar's maximum, which the bar itself clamps; both
 * step methods rely on this to see that the end was shown.
 */
#include "client/info/InfoStepScroller.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {
int s_tickMs = InfoStepScroller::TICK_MS;
int s_motionMs = 600;
}

InfoStepScroller::InfoStepScroller(QAbstractItemView* view, QWidget* watched)
    : QObject(view), m_view(view), m_watched(watched ? watched : view)
{
    m_timer.setInterval(s_tickMs);
    connect(&m_timer, &QTimer::timeout, this, &InfoStepScroller::ticked);
    m_motion.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_motion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { apply(v.toInt()); });
    m_watched->installEventFilter(this);
}

void InfoStepScroller::setTiming(int tickMs, int motionMs)
{
    s_tickMs = tickMs;
    s_motionMs = motionMs;
}

// Started on a hidden widget, it only sets m_running; the Show event then starts the timer.
void InfoStepScroller::start()
{
    toTop();
    m_running = true;
    m_timer.stop();
    m_timer.setInterval(s_tickMs);
    if (m_watched && m_watched->isVisible())
        m_timer.start();
}

void InfoStepScroller::stop()
{
    m_running = false;
    m_timer.stop();
    m_motion.stop();
}

int InfoStepScroller::remaining() const
{
    return m_view ? m_view->verticalScrollBar()->maximum() - m_position : 0;
}

int InfoStepScroller::rowHeight() const
{
    auto* table = qobject_cast<QTableView*>(m_view.data());
    if (table && table->model() && table->model()->rowCount() > 0)
        return table->rowHeight(0);
    return table ? table->verticalHeader()->defaultSectionSize() : 30;
}

void InfoStepScroller::toTop()
{
    m_motion.stop();
    apply(0);
}

void InfoStepScroller::moveBy(int pixels)
{
    m_motion.stop();
    const int target = m_position + pixels;
    // A motion time of zero or less jumps at once.
    if (s_motionMs <= 0) {
        apply(target);
        return;
    }
    m_motion.setStartValue(m_position);
    m_motion.setEndValue(target);
    m_motion.setDuration(s_motionMs);
    m_motion.start();
}

void InfoStepScroller::stepTable()
{
    const int left = remaining();
    if (left <= 0) {
        toTop();
        return;
    }
    int step = 3 * rowHeight();
    // The extra 20 makes the next call see the end: with 50 pixels left and rows of 30, it moves
    // 70, leaving -20, and the following step returns to the top.
    if (left < step)
        step = left + 20;
    moveBy(step);
}

// Runs on until at least one row height past the end: with a maximum of 100 and rows of 30 it goes
// 0, 90, 180, then back to the top.
void InfoStepScroller::stepBoard()
{
    if (remaining() <= -rowHeight()) {
        toTop();
        return;
    }
    moveBy(3 * rowHeight());
}

void InfoStepScroller::apply(int position)
{
    m_position = position;
    if (m_view)
        m_view->verticalScrollBar()->setValue(position);
}

bool InfoStepScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched) {
        if (event->type() == QEvent::Hide)
            m_timer.stop();
        else if (event->type() == QEvent::Show && m_running && !m_timer.isActive())
            m_timer.start();
    }
    return QObject::eventFilter(watched, event);
}
