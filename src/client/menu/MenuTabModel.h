#pragma once

#include "foundation/model/Menu.h"

#include <QAbstractListModel>

class ThumbnailStore;

// The tabs of the menu's tab bar, over the view's menuArray.
class MenuTabModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        MenuRole = Qt::UserRole + 1,
        PictureRole, // the loaded picture (a null image while it loads)
        UrlRole      // the address the picture is asked at ("" for the placeholder)
    };

    explicit MenuTabModel(QObject* parent = nullptr);

    void setTabs(const RecordList<Menu>& tabs);
    MenuPtr tab(int row) const { return m_tabs.value(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    ThumbnailStore* pictures() const { return m_pictures; }

    // The tab picture's address: "" for none (the placeholder); an address without "w="
    // gets "&w=200".
    static QString pictureUrl(const Text& thumbnail);

private:
    RecordList<Menu> m_tabs;
    ThumbnailStore* m_pictures;
};
