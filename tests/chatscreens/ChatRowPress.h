#pragma once

#include "client/chat/ChatListModel.h"
#include "client/chat/ChatRowRenderer.h"

#include <QListView>
#include <QTest>

// Presses a control of a chat list row as a tap would: the row is selected first, then its
// action control (index control), or with control -1 the control at the end of its line.
inline void pressRowControl(QListView* list, int row, int control = -1)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->setCurrentIndex(index);
    list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    list->doItemsLayout();
    auto* renderer = qobject_cast<chat::ChatRowRenderer*>(list->itemDelegate());
    QVERIFY(renderer);
    const QVariantMap record = index.data(chat::ChatListModel::RecordRole).toMap();
    const QRect rect = list->visualRect(index);
    const QRect target = control < 0 ? renderer->trailingRect(rect, record)
                                     : renderer->actionRects(rect, record).value(control);
    QVERIFY(target.isValid());
    QVERIFY(list->viewport()->rect().contains(target.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target.center());
}
