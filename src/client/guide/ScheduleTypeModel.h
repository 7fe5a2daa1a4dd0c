#pragma once

#include "foundation/model/ScheduleType.h"

#include <QAbstractListModel>

class ThumbnailStore;

// The tabs of the guide's tab bar.
class ScheduleTypeModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        PictureRole = Qt::UserRole + 1, // the loaded icon (a null image while it loads)
        UrlRole                         // the icon's address ("" for the placeholder)
    };

    explicit ScheduleTypeModel(ThumbnailStore* pictures, QObject* parent = nullptr);

    void setTypes(const RecordList<ScheduleType>& types);
    ScheduleTypePtr type(int row) const { return m_types.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The icon's address: "" without a thumbnail; an address without "w=" gets "&w=" and one
    // and a half times the icon size, rounded to a whole number.
    static QString iconUrl(const Text& thumbnail, int iconSize);
    // The edition's icon size.
    static int iconSize();

private:
    RecordList<ScheduleType> m_types;
    ThumbnailStore* m_pictures;
};
