/*
 * Builds the menu panel: a tab bar with arrows, a scroller around one MenuSubView, the shop, and a
 * notice line. A tab click passes through the change and click handlers, and scrolling to the end
 * of the content asks the sub-view for its next page. Arrow presses and resizes of the tab bar
 * arrive through eventFilter(). Schedules and video lists are not shown here but handed to the
 * main view's controller, and the request is dropped when there is none.
 */
#include "client/menu/MenuView.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/ItemMenuTabRenderer.h"
#include "client/menu/MenuSubView.h"
#include "client/menu/MenuTabModel.h"
#include "client/skins/Theme.h"
#include "client/shop/EcommerceView.h"
#include "client/views/ReminderView.h"
#include "foundation/services/AppsServices.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// The tabs share the bar's width, so that the bar at rest shows whole tabs only.
void fitTabs(QListView* list)
{
    // The list's own width: its view follows only after this resize.
    const int w = list->contentsRect().width();
    // Were TAB_WIDTH 100, a bar of 350 would hold 3 tabs of 116 each. A bar narrower than one tab
    // still counts one, at full TAB_WIDTH.
    const int n = qMax(1, w / ItemMenuTabRenderer::TAB_WIDTH);
    const int tab = qMax(ItemMenuTabRenderer::TAB_WIDTH, w / n);
    // Set only on a change, since a new grid size makes the list lay out its items again.
    if (list->gridSize().width() != tab)
        list->setGridSize(QSize(tab, ItemMenuTabRenderer::TAB_HEIGHT));
}
} // namespace

MenuView::MenuView(QWidget* parent) : PanelFrame(parent), m_tabs(new MenuTabModel(this))
{
    hide();
    // The content takes the panel's height: the tab bar, then the scroller.
    auto* column = static_cast<QBoxLayout*>(layout());
    // The cast above is unchecked, so PanelFrame's layout has to be a QBoxLayout.
    column->setStretchFactor(content(), 1);
    column->setStretch(column->count() - 1, 0);
    setStyleSheet(u"QLabel, QPushButton { color: %1; }"_s.arg(Theme::css(Theme::text())));
    groupHeader = new QWidget(this);
    auto* header = new QHBoxLayout(groupHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(4);
    const auto arrow = [this](const QString& glyph, const QString& name) {
        auto* a = new QLabel(glyph, groupHeader);
        a->setObjectName(name);
        a->setFont(Theme::font(Theme::FONT_TITLE, true));
        a->setAlignment(Qt::AlignCenter);
        a->setFixedWidth(28);
        // A QLabel has no clicked signal, so presses are caught in eventFilter().
        a->installEventFilter(this);
        return a;
    };
    leftArrow = arrow(u"\u2039"_s, u"leftArrow"_s);
    rightArrow = arrow(u"\u203A"_s, u"rightArrow"_s);

    menuList = new QListView(groupHeader);
    menuList->setObjectName(u"menuList"_s);
    menuList->setModel(m_tabs);
    menuList->setItemDelegate(new ItemMenuTabRenderer(menuList));
    menuList->setFlow(QListView::LeftToRight);
    menuList->setWrapping(false);
    menuList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    menuList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menuList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menuList->setSelectionMode(QAbstractItemView::SingleSelection);
    menuList->setFrameShape(QFrame::NoFrame);
    menuList->setFixedHeight(ItemMenuTabRenderer::TAB_HEIGHT + 4);
    menuList->setStyleSheet(u"QListView { background: transparent; }"_s);
    // Its resizes are watched so that fitTabs() can share out the new width.
    menuList->installEventFilter(this);
    header->addWidget(leftArrow);
    header->addWidget(menuList, 1);
    header->addWidget(rightArrow);
    content()->addWidget(groupHeader);

    scrollerSubMenu = new QScrollArea(this);
    scrollerSubMenu->setObjectName(u"scrollerSubMenu"_s);
    scrollerSubMenu->setWidgetResizable(true);
    scrollerSubMenu->setFrameShape(QFrame::NoFrame);
    scrollerSubMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollerSubMenu->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s +
                                   Theme::thinScrollBarCss());
    // Made without a parent because setWidget() takes ownership. It needs the scroller to bring a
    // selected vertical node into view.
    subMenuView = new MenuSubView;
    subMenuView->setOuterScroller(scrollerSubMenu);
    scrollerSubMenu->setWidget(subMenuView);
    content()->addWidget(scrollerSubMenu, 1);

    // The shop of the "ecommerce_demo" tab; it loads its own catalogue.
    ecommerceView = new EcommerceView(this);
    // The tab names the shop; inside the menu it keeps to narrow margins.
    ecommerceView->setTitle(QString());
    ecommerceView->layout()->setContentsMargins(12, 12, 12, 12);
    ecommerceView->setObjectName(u"ecommerceView"_s);
    // Scroller and shop have the same stretch and would split the height if both were shown; a
    // hidden widget takes no room.
    ecommerceView->hide();
    content()->addWidget(ecommerceView, 1);

    reminder = new ReminderView(this);
    content()->addWidget(reminder);
    // An empty notice line leaves its room to the list.
    reminder->hide();
    connect(reminder, &ReminderView::textChanged, reminder,
            [this](const QString& text) { reminder->setVisible(!text.isEmpty()); });

    connect(menuList, &QListView::clicked, this, [this](const QModelIndex& index) {
        // A click on the current tab skips the change handler but still reaches the click handler.
        if (index.row() != m_lastTab)
            menuListChangeHandler(index.row());
        menuListClickHandler(index.row());
    });
    connect(menuList->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &MenuView::showLeftRightArrow);
    // New tabs or a resize can change what is left to scroll without moving the value, so the
    // range is followed as well.
    connect(menuList->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &MenuView::showLeftRightArrow);
    // The content area pages the tab's list when it is scrolled to its end.
    connect(scrollerSubMenu->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The difference is 0 only at the very end. Repeated calls there do no harm to the paging,
        // as the pager refuses them until it is idle.
        QScrollBar* bar = scrollerSubMenu->verticalScrollBar();
        if (bar->maximum() - bar->value() <= 0)
            subMenuView->loadMoreContent();
    });

    // Comes last, when the widgets and connections above are in place.
    fetchMenuList();
}

MenuView::~MenuView()
{
    // The service is not owned by this view, so listeners registered for the view must go before
    // it does, or a later answer would call into a destroyed object.
    AppsServices::getInstance()->removeAllListenersOf(this);
}

MainView* MenuView::mainView()
{
    return MainView::existing();
}

void MenuView::showNotice(const QString& text, int timeOut)
{
    // The time-out goes first, so that it is already in place when the text is set.
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

void MenuView::ensureVisible(QWidget* element)
{
    // An element outside the scroller's content is ignored, as there is nothing to scroll for it.
    if (!element || !scrollerSubMenu->widget()->isAncestorOf(element))
        return;
    // Once the row has taken its new height; the list never scrolls sideways.
    QTimer::singleShot(0, element, [this, element] {
        // Layouts are activated from the element outwards, so each parent works with its child's
        // new size and the scroller's range is current before the scroll. The element is the
        // timer's context, so nothing runs if it is destroyed first.
        for (QWidget* w = element; w && w != scrollerSubMenu; w = w->parentWidget())
            if (w->layout())
                w->layout()->activate();
        scrollerSubMenu->ensureWidgetVisible(element, 0, 0);
        scrollerSubMenu->horizontalScrollBar()->setValue(0);
    });
}

void MenuView::showSchedule(const ProductPtr& item)
{
    if (!item)
        return;
    // The controller takes a Channel, so one is built from the product: product_id becomes the
    // channel_id, and the title fills both name and alias.
    auto channel = std::make_shared<Channel>();
    channel->channel_id = item->product_id.value();
    channel->channel_type_id = item->channel_type_id.value();
    channel->channel_name = item->title.value();
    channel->alias = item->title.value();
    if (MainView* view = mainView(); view && view->controller())
        view->controller()->showSchedule(channel);
}

void MenuView::showVideoList(const MenuPtr& node)
{
    if (!node)
        return;
    // Only the products already loaded are passed on; sub-menus and null entries are left out.
    RecordList<Product> products;
    for (const MenuEntry& e : node->contentList.value().value_or(QList<MenuEntry>()))
        if (const auto* p = std::get_if<ProductPtr>(&e); p && *p)
            products.append(*p);
    QVariantMap fields;
    fields.insert(u"menu_id"_s, node->menu_id.value().toString());
    fields.insert(u"title"_s, node->title.value().toString());
    fields.insert(u"page"_s, 0);
    fields.insert(u"content_list"_s, QVariant::fromValue(products));
    // The node's own total, which can differ from the length of content_list: 10 loaded entries
    // with 2 sub-menus among them pass 8 products.
    fields.insert(u"content_total"_s, node->content_total.value());
    if (MainView* view = mainView(); view && view->controller())
        view->controller()->showVideoList(fields, true);
}

bool MenuView::eventFilter(QObject* watched, QEvent* event)
{
    // Not consumed: the event goes on to the base class after the tabs are fitted.
    if (watched == menuList && event->type() == QEvent::Resize)
        fitTabs(menuList);
    // Any mouse button counts. Returning true ends the press here, so the label itself does not
    // see it.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == leftArrow) {
            leftArrowClicked();
            return true;
        }
        if (watched == rightArrow) {
            rightArrowClicked();
            return true;
        }
    }
    return PanelFrame::eventFilter(watched, event);
}
