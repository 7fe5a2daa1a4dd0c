/*
 * Keeps one list of TVod records and presents it through Qt's list-model interface, so a view
 * reads the rows while other code takes the record behind a row.
 */
#pragma once

#include "foundation/model/TVod.h"

#include <QAbstractListModel>

// The catch-up days of the guide's day strip.
class TVodDateModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setDays(const RecordList<TVod>& days);
    const RecordList<TVod>& days() const { return m_days; }
    TVodPtr day(int row) const { return m_days.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordList<TVod> m_days;
};
