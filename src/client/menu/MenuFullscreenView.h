#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Menu.h"

#include <QList>
#include <QPropertyNotifier>

class BusyIndicator;
class ItemMenuFullscreenRenderer;
class MenuPager;
class QLabel;
class QPushButton;
class QScrollBar;
class ThumbnailStore;

// A menu shown as a full-screen page: one row per sub-menu (or one row of the menu itself),
// each with a poster over a strip of its products. Only the rows in view exist: a small
// pool of row widgets is given the records as the page scrolls.
class MenuFullscreenView : public PanelFrame
{
    Q_OBJECT
    Q_PROPERTY(bool showLoadMore READ showLoadMore NOTIFY showLoadMoreChanged)
public:
    explicit MenuFullscreenView(QWidget* parent = nullptr);
    ~MenuFullscreenView() override;

    MenuPtr menu;
    // Sets the page's menu; the same menu again changes nothing.
    void setMenu(const MenuPtr& menu);
    // The rows: the menu's own entries when one of them is a sub-menu, else the menu alone.
    QList<MenuEntry> submenu() const;
    bool showLoadMore() const { return m_showLoadMore; }

    // Asks for the page's next entries (see MenuPager for the guards).
    void loadMoreContent();
    void onBackButton();
    void closeFrame();

    int scrollPosition() const;
    void setScrollPosition(int y);
    // The rows that exist now, top first, and the record index of the first.
    QList<ItemMenuFullscreenRenderer*> visibleRows() const;
    int firstVisibleRow() const { return m_first; }
    int selectedRow() const { return m_selected; }
    void selectRow(int index);

    MenuPager* pager() const { return m_pager; }
    ThumbnailStore* pictures() const { return m_pictures; }
    QWidget* backContainer;
    QLabel* closeIcon;
    QWidget* loadMoreGroup;
    QLabel* statusLabel;
    BusyIndicator* progressIndicator;

Q_SIGNALS:
    void menuChanged();
    void showLoadMoreChanged(bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShowLoadMore(bool on);
    void rowsChanged();
    void layoutRows();
    void onScrolled();

    QWidget* m_viewport;
    QScrollBar* m_bar;
    QLabel* m_header;
    QList<ItemMenuFullscreenRenderer*> m_pool;
    QList<MenuEntry> m_oneRow; // the menu itself, when it has no sub-menus
    bool m_rowsAreMenu = false;
    QPropertyNotifier m_notifier;
    MenuPager* m_pager;
    ThumbnailStore* m_pictures;
    bool m_showLoadMore = false;
    int m_first = 0;
    int m_selected = -1;
};
