// The guide's day strip with its arrows, the choice of a day, and the scroll to the
// programme on air.
#include "client/guide/ScheduleList.h"

#include "client/guide/ItemScheduleRenderer.h"
#include "client/guide/ScheduleEntryModel.h"
#include "client/guide/TVodDateModel.h"
#include "foundation/services/ScheduleServices.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListView>
#include <QScrollBar>

namespace {

constexpr double DIMMED = 0.7;

void setOpacity(QLabel* arrow, double opacity)
{
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect()))
        effect->setOpacity(opacity);
}

} // namespace

// Offsets beyond the edge are negative, so the largest is the nearest: lefts of -130, -60 and 10
// give -60. The value 0 can stand for "none found yet" because a found offset is never 0.
int ScheduleList::leftStep() const
{
    // The nearest cell that begins beyond the left edge.
    const QAbstractItemModel* days = tvodDateList->model();
    int step = 0;
    for (int i = 0; i < days->rowCount(); ++i) {
        const QRect cell = tvodDateList->visualRect(days->index(i, 0));
        if (cell.left() < 0)
            step = step == 0 ? cell.left() : qMax(step, cell.left());
    }
    return step;
}

// With a viewport 300 wide, cells ending at 280, 350 and 420 give a step of 50.
int ScheduleList::rightStep() const
{
    // The nearest cell that ends beyond the right edge.
    const QAbstractItemModel* days = tvodDateList->model();
    const int edge = tvodDateList->viewport()->width();
    int step = 0;
    for (int i = 0; i < days->rowCount(); ++i) {
        const QRect cell = tvodDateList->visualRect(days->index(i, 0));
        const int end = cell.x() + cell.width();
        if (end > edge)
            step = step == 0 ? end - edge : qMin(step, end - edge);
    }
    return step;
}

// The steps are pixels and already signed; QScrollBar keeps the sum within its range.
void ScheduleList::stepDayStrip(int side)
{
    const int step = side < 0 ? leftStep() : rightStep();
    QScrollBar* bar = tvodDateList->horizontalScrollBar();
    bar->setValue(bar->value() + step);
}

void ScheduleList::showArrowDateList()
{
    if (!tvodDateList || !leftArrow || !rightArrow)
        return;
    const int left = leftStep();
    const int right = rightStep();
    // Both arrows show as soon as either side has a step, and the one without is only dimmed, so
    // the strip's width stays the same while scrolling.
    const bool shown = tvodDateList->model()->rowCount() > 0 && (left < 0 || right > 0);
    leftArrow->setVisible(shown);
    rightArrow->setVisible(shown);
    if (!shown)
        return;
    setOpacity(leftArrow, left < 0 ? 1.0 : DIMMED);
    setOpacity(rightArrow, right > 0 ? 1.0 : DIMMED);
}

void ScheduleList::chooseDay(int index)
{
    const TVodPtr day = m_dayModel->day(index);
    if (!day)
        return;
    tvodDateList->setCurrentIndex(m_dayModel->index(index));
    // The assignment notifies the guides that follow the shared list, and this is how
    // m_dayEntryModel gets the entries.
    ScheduleServices::getInstance()->scheduleList = day->scheduleList;
}

void ScheduleList::scrollingScheduleView()
{
    if (!needScrolling)
        return;
    needScrolling = false;
    const int count = m_regularModel->rowCount();
    const QModelIndex selected = scheduleListEPG->currentIndex();
    if (count == 0 || !selected.isValid())
        return;
    const int i = selected.row();
    const int shown = qMax(1, scheduleListEPG->viewport()->height() / ItemScheduleRenderer::ROW_HEIGHT);
    // Scrolling first to a row further down, then back, leaves the selected row at the top, as
    // scrollTo moves no further than needed. With 20 rows, 4 fitting and row 5 selected, t is 9.
    // Near the end the list cannot scroll that far and the row stays lower.
    const int t = qMin(i + shown, count - 1);
    if (t > 0 && t < count)
        scheduleListEPG->scrollTo(m_regularModel->index(t));
    scheduleListEPG->scrollTo(selected);
}
