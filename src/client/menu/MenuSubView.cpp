/*
 * Shows the entries of one menu node as a column of row widgets with a load-more strip below.
 * setMenu() subscribes to the node's contentList, and the pager appends pages to that list, so new
 * rows arrive through syncRows() and not through the pager's answer. onPageAnswered() only updates
 * the strip and the status text. The pager is kept from one menu to the next, so setMenu() sets
 * its end mark anew for the node.
 */
#include "client/menu/MenuSubView.h"

#include "client/components/BusyIndicator.h"
#include "client/menu/ItemMenuViewNavigationRenderer.h"
#include "client/menu/MenuPager.h"
#include "client/menu/NavigationRoles.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

MenuSubView::MenuSubView(QWidget* parent)
    : QWidget(parent), m_pager(new MenuPager(MenuPager::Total::Reported, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* rows = new QWidget(this);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    layout->addWidget(rows);

    m_loadMoreGroup = new QWidget(this);
    auto* more = new QHBoxLayout(m_loadMoreGroup);
    m_loadMoreButton = new QPushButton(
        LanguageManager::instance().getTranslation(u"loadmore"_s), m_loadMoreGroup);
    m_loadMoreButton->setObjectName(u"loadMoreGroup"_s);
    m_loadMoreButton->setFlat(true);
    m_loadMoreButton->setFont(Theme::font(Theme::FONT_SMALL));
    m_progress = new BusyIndicator(m_loadMoreGroup);
    m_progress->setFixedSize(32, 32);
    m_status = new QLabel(m_loadMoreGroup);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(Theme::font(Theme::FONT_SMALL - 2));
    more->addWidget(m_progress);
    more->addWidget(m_loadMoreButton);
    more->addWidget(m_status, 1);
    layout->addWidget(m_loadMoreGroup);
    // Rows keep their own heights when the list is shorter than its scroller.
    layout->addStretch(1);
    showControls(false, false);
    connect(m_loadMoreButton, &QPushButton::clicked, this, &MenuSubView::loadMoreContent);

    // Menus that the roles hide stay hidden when they come in a later page.
    m_pager->filter = [](QList<MenuEntry>& entries, const MenuPtr& node) {
        NavigationRoles::apply(entries, node, NavigationRoles::current());
    };
    // Under Total::Reported this hook serves the end mark alone: a late page for a menu since
    // replaced does not mark the current one as ended.
    m_pager->currentMenu = [this] { return m_menu; };
    connect(m_pager, &MenuPager::answered, this, &MenuSubView::onPageAnswered);
    connect(m_pager, &MenuPager::failed, this, [this] {
        m_progress->hide();
        m_status->setText(m_pager->message);
    });
}

MenuSubView::~MenuSubView() = default;

QScrollArea* MenuSubView::outerScroller() const
{
    return m_outer;
}

QString MenuSubView::statusText() const
{
    return m_pager->message;
}

void MenuSubView::showControls(bool loadMore, bool progress)
{
    m_loadMoreGroup->setVisible(loadMore || progress);
    m_loadMoreButton->setVisible(loadMore);
    m_progress->setVisible(progress);
}

void MenuSubView::setShowLoadMore(bool on)
{
    // The button appears at once only if a menu is set and its end is not reached; otherwise the
    // flag waits for setMenu().
    m_showLoadMore = on;
    if (m_menu && !m_pager->noMore && on)
        showControls(true, false);
}

void MenuSubView::setMenu(const MenuPtr& menu)
{
    // A null menu is ignored and the current one stays.
    if (!menu)
        return;
    if (menu != m_menu) {
        // m_menu is set before syncRows(), which reads it. The new notifier replaces the old
        // node's, so changes there no longer touch these rows.
        m_menu = menu;
        m_listNotifier = menu->contentList.addNotifier([this] { syncRows(); });
        m_selected = -1;
        clearRows();
        syncRows();
        Q_EMIT menuChanged();
    }
    // Worked out even for the same menu, as its list may have grown since. Without the reset, the
    // end mark of a finished menu would block paging of the next one.
    if (MenuPager::complete(menu)) {
        m_pager->noMore = true;
        showControls(false, false);
    } else {
        m_pager->noMore = false;
        if (m_showLoadMore)
            showControls(true, false);
    }
    m_status->setText(m_pager->message);
}

void MenuSubView::clearRows()
{
    // Callers that may hold a selection set m_selected to -1 first, as the index would otherwise
    // point into the new rows.
    qDeleteAll(m_rows);
    m_rows.clear();
}

// Rows follow the node's list: appended entries get rows of their own; any other change
// (an entry taken out) rebuilds them.
void MenuSubView::syncRows()
{
    const QList<MenuEntry> entries = m_menu ? m_menu->contentList.value().value_or(QList<MenuEntry>())
                                            : QList<MenuEntry>();
    // The rows must match the first entries one by one: 10 rows against 20 entries with the same
    // first ten keep their widgets and gain 10. Fewer entries than rows means a rebuild.
    bool prefix = m_rows.size() <= entries.size();
    for (qsizetype i = 0; prefix && i < m_rows.size(); ++i)
        prefix = m_rows[i]->data() == entries[i];
    if (!prefix) {
        m_selected = -1;
        clearRows();
    }
    for (qsizetype i = m_rows.size(); i < entries.size(); ++i) {
        auto* row = new ItemMenuViewNavigationRenderer(this);
        row->setData(entries[i]);
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
    }
}

void MenuSubView::setSelectedIndex(int index)
{
    // An index past the end means no selection. value() returns null for -1, so neither branch
    // below touches a row then.
    if (index >= m_rows.size())
        index = -1;
    if (index == m_selected)
        return;
    if (ItemMenuViewNavigationRenderer* before = m_rows.value(m_selected))
        before->setSelected(false);
    m_selected = index;
    if (ItemMenuViewNavigationRenderer* now = m_rows.value(index)) {
        // Measured before the row opens, because the scroll target counts the rows above at their
        // closed height.
        const int rowHeight = now->height();
        now->setSelected(true);
        // After the opened row is laid out, so the scroller's range includes it.
        QTimer::singleShot(0, this, [this, index, rowHeight] { scrollToVerticalNode(index, rowHeight); });
    }
    Q_EMIT selectionChanged(index);
}

void MenuSubView::scrollToVerticalNode(int index, int rowHeight)
{
    ItemMenuViewNavigationRenderer* row = m_rows.value(index);
    QScrollArea* outer = outerScroller();
    if (!row || !outer || !m_menu || !row->menu() ||
        row->menu()->menu_direction != Menu::MENU_VERTICAL)
        return;
    // The selection may have moved on before the zero timer fired.
    if (m_selected != index)
        return;
    int target = index * rowHeight;
    const int content = outer->widget() ? outer->widget()->sizeHint().height() : 0;
    const int viewport = outer->viewport()->height();
    if (content <= viewport)
        return;
    // The target stops at the end of the range: index 12 with rows of 48 gives 576, but content of
    // 900 in a viewport of 400 allows 500.
    target = qMin(target, content - viewport);
    outer->verticalScrollBar()->setValue(target);
}

void MenuSubView::loadMoreContent()
{
    // Tested before completeness, so calls during a request or the throttle leave the controls as
    // they are. A null menu counts as complete.
    if (!m_pager->idle())
        return;
    if (MenuPager::complete(m_menu)) {
        showControls(false, false);
        return;
    }
    if (m_pager->loadMore(m_menu)) {
        showControls(true, true);
        m_status->setText(m_pager->message);
    }
}

void MenuSubView::onPageAnswered()
{
    // Also reached when the answer was refused or empty. The pager has cleared its message by now,
    // so the status line empties.
    m_progress->hide();
    if (m_pager->noMore)
        showControls(false, false);
    m_status->setText(m_pager->message);
}
