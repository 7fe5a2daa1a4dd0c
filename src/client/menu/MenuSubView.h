#pragma once

#include "foundation/model/Menu.h"

#include <QList>
#include <QPropertyNotifier>
#include <QWidget>

class BusyIndicator;
class ItemMenuViewNavigationRenderer;
class MenuPager;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The entries of one menu node as a list of entry rows, as tall as its rows (the menu's
// outer scroller scrolls the whole tree). Pages arrive into the node's own contentList.
// Rows are made for the loaded entries only, which grow a page at a time as the viewer
// scrolls; their pictures load when a row is first painted, that is when it is in view.
class MenuSubView : public QWidget
{
    Q_OBJECT
public:
    explicit MenuSubView(QWidget* parent = nullptr);
    ~MenuSubView() override;

    MenuPtr menu() const { return m_menu; }
    void setMenu(const MenuPtr& menu);
    bool showLoadMore() const { return m_showLoadMore; }
    void setShowLoadMore(bool on);

    // Asks for the next page of the node (see MenuPager for the guards).
    void loadMoreContent();

    int selectedIndex() const { return m_selected; }
    // Selects a row (-1: none); the rows follow with their states.
    void setSelectedIndex(int index);
    int count() const { return int(m_rows.size()); }
    ItemMenuViewNavigationRenderer* row(int index) const { return m_rows.value(index); }

    // The outer scroller that a vertical node is scrolled into view in.
    void setOuterScroller(QScrollArea* scroller) { m_outer = scroller; }
    QScrollArea* outerScroller() const;

    MenuPager* pager() const { return m_pager; }
    QString statusText() const;
    QWidget* loadMoreGroup() const { return m_loadMoreGroup; }
    BusyIndicator* progressIndicator() const { return m_progress; }

Q_SIGNALS:
    void menuChanged();
    void selectionChanged(int index);

private:
    void syncRows();
    void clearRows();
    void showControls(bool loadMore, bool progress);
    void scrollToVerticalNode(int index, int rowHeight);
    void onPageAnswered();

    MenuPtr m_menu;
    QPropertyNotifier m_listNotifier;
    QList<ItemMenuViewNavigationRenderer*> m_rows;
    QVBoxLayout* m_rowsLayout;
    QWidget* m_loadMoreGroup;
    QPushButton* m_loadMoreButton;
    QLabel* m_status;
    BusyIndicator* m_progress;
    MenuPager* m_pager;
    QScrollArea* m_outer = nullptr;
    bool m_showLoadMore = false;
    int m_selected = -1;
};
