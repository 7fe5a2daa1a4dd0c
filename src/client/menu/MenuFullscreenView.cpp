/*
 * Shows a menu's entries as a full page of rows, drawn by a small pool of widgets that scrolling
 * moves and refills. setMenu() picks the rows and resets the position; the scroll bar's value then
 * decides which entries the pool shows. Reaching the end asks the pager for more, and entries
 * added to the menu come back through its notifier to rowsChanged(), which updates the scroll
 * range and lays the rows out again. The back and close marks both leave the page and reset the
 * main view's state.
 */
#include "client/menu/MenuFullscreenView.h"

#include "client/components/BusyIndicator.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/ItemMenuFullscreenRenderer.h"
#include "client/menu/MenuPager.h"
#include "client/menu/NavigationRoles.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// A null node or one of another type does not count, so a menu holding only such entries is shown
// as a single row.
bool isNode(const MenuEntry& e)
{
    const auto* m = std::get_if<MenuPtr>(&e);
    return m && *m && (*m)->menu_type.value() == "menu"_L1;
}

} // namespace

MenuFullscreenView::MenuFullscreenView(QWidget* parent)
    : PanelFrame(parent), m_pager(new MenuPager(MenuPager::Total::FallBackToMenu, this)),
      m_pictures(new ThumbnailStore(this))
{
    hide();
    // The cast relies on PanelFrame using a box layout; another kind of layout there would make it
    // invalid.
    auto* column = static_cast<QBoxLayout*>(layout());
    column->setStretchFactor(content(), 1);
    column->setStretch(column->count() - 1, 0);
    setStyleSheet(u"QLabel { color: %1; }"_s.arg(Theme::css(Theme::text())));
    auto* top = new QHBoxLayout;
    backContainer = new QWidget(this);
    backContainer->setObjectName(u"backContainer"_s);
    auto* back = new QHBoxLayout(backContainer);
    back->setContentsMargins(0, 0, 0, 0);
    auto* btnBack = new QLabel(u"\u2039"_s, backContainer);
    btnBack->setObjectName(u"btnBack"_s);
    btnBack->setFont(Theme::font(Theme::FONT_TITLE, true));
    back->addWidget(btnBack);
    // Plain widgets and labels have no click signal, so presses on these marks and on the
    // load-more strip are caught in eventFilter().
    backContainer->installEventFilter(this);
    m_header = new QLabel(this);
    m_header->setObjectName(u"header"_s);
    m_header->setTextFormat(Qt::PlainText);
    m_header->setFont(Theme::font(Theme::FONT_TITLE, true));
    closeIcon = new QLabel(u"\u2715"_s, this);
    closeIcon->setObjectName(u"closeIcon"_s);
    closeIcon->setFont(Theme::font(Theme::FONT_TITLE));
    closeIcon->installEventFilter(this);
    top->addWidget(backContainer);
    top->addWidget(m_header, 1);
    top->addWidget(closeIcon);
    content()->addLayout(top);

    auto* body = new QHBoxLayout;
    // The viewport has no layout of its own: layoutRows() sets each row's geometry by hand.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(u"menuList"_s);
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setSingleStep(ItemMenuFullscreenRenderer::ROW_HEIGHT / 4);
    body->addWidget(m_viewport, 1);
    body->addWidget(m_bar);
    content()->addLayout(body, 1);

    loadMoreGroup = new QWidget(this);
    loadMoreGroup->setObjectName(u"loadMoreGroup"_s);
    auto* more = new QHBoxLayout(loadMoreGroup);
    progressIndicator = new BusyIndicator(loadMoreGroup);
    progressIndicator->setFixedSize(32, 32);
    statusLabel = new QLabel(loadMoreGroup);
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setFont(Theme::font(Theme::FONT_SMALL));
    more->addStretch(1);
    more->addWidget(progressIndicator);
    more->addWidget(statusLabel);
    more->addStretch(1);
    loadMoreGroup->installEventFilter(this);
    loadMoreGroup->hide();
    content()->addWidget(loadMoreGroup);

    // Asked through a function, so the pager sees the menu shown at that moment and not the one at
    // construction.
    m_pager->currentMenu = [this] { return menu; };
    m_pager->filter = [](QList<MenuEntry>& entries, const MenuPtr& node) {
        NavigationRoles::apply(entries, node, NavigationRoles::current());
    };
    // The pager's text is copied on each change, but the strip goes away only once no request is
    // running.
    connect(m_pager, &MenuPager::changed, this, [this] {
        statusLabel->setText(m_pager->message);
        if (!m_pager->isRequestProcessing())
            setShowLoadMore(false);
    });
    connect(m_bar, &QScrollBar::valueChanged, this, &MenuFullscreenView::onScrolled);
}

MenuFullscreenView::~MenuFullscreenView() = default;

// The entries to show: the menu's own content when it holds a node, otherwise one row standing for
// the menu itself. Without a menu there are none.
QList<MenuEntry> MenuFullscreenView::submenu() const
{
    if (!menu)
        return {};
    return m_rowsAreMenu ? menu->contentList.value().value_or(QList<MenuEntry>()) : m_oneRow;
}

void MenuFullscreenView::setMenu(const MenuPtr& next)
{
    if (next == menu)
        return;
    menu = next;
    Q_EMIT menuChanged();
    if (!menu)
        return; // the rows stay as they are
    m_header->setText(menu->title.value().toString());
    m_pager->noMore = MenuPager::complete(menu);
    setShowLoadMore(false);
    const QList<MenuEntry> entries = menu->contentList.value().value_or(QList<MenuEntry>());
    // Decided once per menu, so entries appended later do not switch the page between the two
    // kinds of rows.
    m_rowsAreMenu = std::any_of(entries.begin(), entries.end(), isNode);
    m_oneRow = {menu};
    // Entries appended to the menu (by this page or elsewhere) become rows at once.
    m_notifier = menu->contentList.addNotifier([this] { rowsChanged(); });
    // Selection and position belong to the former menu, so both are reset before the new rows are
    // laid out.
    m_selected = -1;
    m_bar->setValue(0);
    rowsChanged();
}

void MenuFullscreenView::setShowLoadMore(bool on)
{
    if (m_showLoadMore == on)
        return;
    m_showLoadMore = on;
    loadMoreGroup->setVisible(on);
    progressIndicator->setVisible(on);
    Q_EMIT showLoadMoreChanged(on);
}

void MenuFullscreenView::rowsChanged()
{
    const int rows = int(submenu().size());
    const int h = ItemMenuFullscreenRenderer::ROW_HEIGHT;
    // If rows were 100 high, 10 of them in a view of 450 would give a range of 0 to 550. Rows that
    // all fit give 0 to 0.
    m_bar->setRange(0, qMax(0, rows * h - m_viewport->height()));
    m_bar->setPageStep(m_viewport->height());
    // Called directly because the bar reports only a changed value, and new rows often leave the
    // value as it was.
    layoutRows();
}

void MenuFullscreenView::resizeEvent(QResizeEvent* event)
{
    PanelFrame::resizeEvent(event);
    rowsChanged();
}

// The pool holds the rows that fit in view plus one; each is given the record at its place.
void MenuFullscreenView::layoutRows()
{
    const QList<MenuEntry> rows = submenu();
    const int h = ItemMenuFullscreenRenderer::ROW_HEIGHT;
    // The 2 covers rows cut off at both edges. With rows 100 high, a view of 450 and an offset of
    // 60, pixels 60 to 510 touch rows 0 to 5, which is 450 / 100 + 2 = 6.
    const int needed = qMin<int>(int(rows.size()), m_viewport->height() / h + 2);
    while (m_pool.size() < needed) {
        auto* row = new ItemMenuFullscreenRenderer(m_pictures, m_viewport);
        // A pooled row shows different entries over time, so its entry is worked out at the tap
        // from its place in the pool plus m_first.
        connect(row, &ItemMenuFullscreenRenderer::tapped, this, [this, row] {
            const int at = m_pool.indexOf(row);
            if (at >= 0)
                selectRow(m_first + at);
        });
        m_pool.append(row);
    }
    const int y = m_bar->value();
    // The division rounds down to the row at the top edge: with rows 100 high, y = 250 gives 2,
    // and that row is placed at 200 - 250 = -50.
    m_first = y / h;
    for (int i = 0; i < m_pool.size(); ++i) {
        ItemMenuFullscreenRenderer* row = m_pool[i];
        const int at = m_first + i;
        // The pool does not shrink, so rows beyond the need or past the last entry are hidden and
        // kept for later.
        if (i >= needed || at >= rows.size()) {
            row->hide();
            continue;
        }
        // A row already holding this entry is not given it again; most layouts only move rows.
        if (row->data() != rows[at])
            row->setData(rows[at]);
        row->setSelected(at == m_selected);
        row->setGeometry(0, at * h - y, m_viewport->width(), h);
        row->show();
    }
}

void MenuFullscreenView::onScrolled()
{
    layoutRows();
    if (m_bar->maximum() - m_bar->value() <= 0)
        loadMoreContent();
}

void MenuFullscreenView::wheelEvent(QWheelEvent* event)
{
    // One usual wheel notch reports 120, which moves the list by 120 pixels. The bar itself keeps
    // the value within its range.
    m_bar->setValue(m_bar->value() - event->angleDelta().y());
    event->accept();
}

int MenuFullscreenView::scrollPosition() const
{
    return m_bar->value();
}

void MenuFullscreenView::setScrollPosition(int y)
{
    m_bar->setValue(y);
    // A list already at its end reports the end again.
    if (m_bar->value() == m_bar->maximum())
        onScrolled();
}

QList<ItemMenuFullscreenRenderer*> MenuFullscreenView::visibleRows() const
{
    // Tests the rows' own hidden flag, so the answer is the same while the page itself is not on
    // screen.
    QList<ItemMenuFullscreenRenderer*> out;
    for (ItemMenuFullscreenRenderer* row : m_pool)
        if (!row->isHidden())
            out.append(row);
    return out;
}

void MenuFullscreenView::selectRow(int index)
{
    // An index into the entries, not the pool, so the selection stays with its entry as rows
    // scroll.
    m_selected = index;
    layoutRows();
}

// Can be called repeatedly, since scrolling and taps both lead here: a busy pager ends it at once.
// The strip appears only when the pager reports that a request began.
void MenuFullscreenView::loadMoreContent()
{
    if (!m_pager->idle())
        return;
    if (MenuPager::complete(menu)) {
        setShowLoadMore(false);
        return;
    }
    if (m_pager->loadMore(menu))
        setShowLoadMore(true);
}

// Differs from closeFrame() in also checking the player's channel button.
void MenuFullscreenView::onBackButton()
{
    hide();
    MainView::setIncludeInLayout(this, false);
    if (MainView* view = MainView::existing()) {
        view->setCurrentState(QString());
        view->playerControl->btnChannel->setChecked(true);
    }
}

void MenuFullscreenView::closeFrame()
{
    hide();
    MainView::setIncludeInLayout(this, false);
    if (MainView* view = MainView::existing())
        view->setCurrentState(QString());
}

bool MenuFullscreenView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == backContainer) {
            onBackButton();
            // The press is consumed, so the frame does not handle it as well.
            return true;
        }
        if (watched == closeIcon) {
            closeFrame();
            return true;
        }
        if (watched == loadMoreGroup) {
            loadMoreContent();
            return true;
        }
    }
    return PanelFrame::eventFilter(watched, event);
}
