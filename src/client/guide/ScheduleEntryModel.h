#pragma once

#include "foundation/model/Schedule.h"

#include <QAbstractListModel>

class ThumbnailStore;

// The entries of one guide list (today, a catch-up day or the recordings).
class ScheduleEntryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        StartTimeRole = Qt::UserRole + 1,
        OnAirRole,   // isnow is 1
        PictureRole, // the loaded thumbnail (a null image while it loads or without one)
        UrlRole      // the thumbnail's address ("" for none)
    };

    explicit ScheduleEntryModel(ThumbnailStore* pictures, QObject* parent = nullptr);

    void setEntries(const RecordList<Schedule>& entries);
    const RecordList<Schedule>& entries() const { return m_entries; }
    SchedulePtr entry(int row) const { return m_entries.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordList<Schedule> m_entries;
    ThumbnailStore* m_pictures;
};
