/*
 * Shows one entry of the navigation tree and acts on it. setData() stores the entry and returns
 * the row to "normal"; setSelected(true) then picks a state from the entry, creates the widgets
 * that state needs and shows its buttons or nested list. Taps and keys on the header mostly go to
 * the enclosing list, which owns the selection, so the row does not open itself. Buttons and the
 * nested list are kept once made and merely hidden on closing. Painting covers the header and the
 * bottom line, and also starts the picture's loading.
 */
#include "client/menu/ItemMenuViewNavigationRenderer.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/MenuSubView.h"
#include "client/menu/MenuView.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/util/ImageUtil.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// Null while no main view exists, so callers test the result before each use.
MainController* controller()
{
    MainView* view = MainView::existing();
    return view ? view->controller() : nullptr;
}

bool featureOn(const QString& id)
{
    return AppsServices::getInstance()->isFeatureOn(id);
}

} // namespace

ItemMenuViewNavigationRenderer::ItemMenuViewNavigationRenderer(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    // The header is painted over a fixed space at the top; buttons and the nested list follow.
    m_layout->setContentsMargins(0, 0, 0, 1);
    m_layout->setSpacing(4);
    // The row's minimum height follows the layout, so it grows when buttons or the nested list
    // appear and shrinks when they hide.
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_layout->addSpacing(HEADER_HEIGHT);
    // The header takes the focus by keys; the buttons and nested rows below have their own.
    setFocusPolicy(Qt::StrongFocus);
    setProperty("focusHeight", HEADER_HEIGHT);
}

// Null when the entry holds a node instead of a product, and callers rely on that to tell the two
// apart.
ProductPtr ItemMenuViewNavigationRenderer::product() const
{
    const auto* p = std::get_if<ProductPtr>(&m_data);
    return p ? *p : nullptr;
}

// A missing thumbnail clears shown, and the row then reserves no picture space. A present one gets
// the width suffix unless it names a width already: "a?b=1" becomes "a?b=1&w=200", while
// "a?b=1&w=50" stays as it is.
QString ItemMenuViewNavigationRenderer::nodeThumbnail(const Text& thumbnail, bool* shown)
{
    *shown = thumbnail.isPresent();
    const QString url = thumbnail.toString();
    if (!*shown)
        return {};
    if (url.isEmpty())
        return QString(""_L1);
    return url.contains("&w="_L1) ? url : url + "&w=200"_L1;
}

QString ItemMenuViewNavigationRenderer::productThumbnail(const Text& thumbnail)
{
    const QString url = thumbnail.toString();
    // Products always ask for the list's width, whatever width the address holds.
    return url.isEmpty() ? QString(""_L1) : url + "&w=200"_L1;
}

// An entry holding a null pointer is refused and the row keeps what it had.
void ItemMenuViewNavigationRenderer::setData(const MenuEntry& entry)
{
    const MenuPtr* node = std::get_if<MenuPtr>(&entry);
    const ProductPtr* item = std::get_if<ProductPtr>(&entry);
    if ((node && !*node) || (item && !*item))
        return;
    m_data = entry;
    // Just nodes of type "menu" set m_menu, which the rest of the class tests to tell a node row
    // from a product row. A node of another type leaves both m_menu and product() null, so
    // selecting it opens nothing.
    if (node && (*node)->menu_type.value() == "menu"_L1) {
        m_menu = *node;
        m_thumbUrl = nodeThumbnail(m_menu->thumbnail, &m_thumbShown);
    } else {
        m_menu.reset();
        m_thumbShown = true;
        m_thumbUrl = productThumbnail(item ? (*item)->thumbnail : (*node)->thumbnail);
    }
    // Dropping the picture and clearing the flag makes the next paint ask for the new entry's
    // picture.
    m_picture = QImage();
    m_pictureAsked = false;
    setSelected(false);
    update();
}

// Types not listed here, unknown numbers included, fall to "contentState", which offers play and
// picture-in-picture.
QString ItemMenuViewNavigationRenderer::stateForType(int type)
{
    switch (type) {
    case ChannelServices::CHANNEL_LINEAR:
    case ChannelServices::CHANNEL_LIVE:
    case ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID:
        return u"channelState"_s;
    case ChannelServices::CHANNEL_LINK_TYPE_ID:
        return u"linkState"_s;
    case ChannelServices::CHANNEL_RADIO_TYPE_ID:
        return u"radioState"_s;
    case ChannelServices::CHANNEL_PROGRAM_TYPE_ID:
    case ChannelServices::CHANNEL_FIDS_TYPE_ID:
    case ChannelServices::CHANNEL_INFO_TYPE_ID:
    case ChannelServices::CHANNEL_LAPOR_TYPE_ID:
    case ChannelServices::CHANNEL_TABLE_TYPE_ID:
    case ChannelServices::CHANNEL_KARTU_TYPE_ID:
    case ChannelServices::CHANNEL_FORM_TYPE_ID:
    case ChannelServices::CHANNEL_ANTRIAN_TYPE_ID:
    case ChannelServices::CHANNEL_ECOMMERCE_TYPE_ID:
        return u"customState"_s;
    default:
        return u"contentState"_s;
    }
}

// Closing hides the widgets without deleting them, so reopening finds the same buttons and nested
// list. It is also what setData() uses to reset the row.
void ItemMenuViewNavigationRenderer::setSelected(bool selected)
{
    if (!selected) {
        m_state = u"normal"_s;
        hideButtons();
        if (m_subMenu)
            m_subMenu->hide();
        update();
        return;
    }
    enterState();
}

void ItemMenuViewNavigationRenderer::enterState()
{
    if (m_menu) {
        m_state = u"menuState"_s;
        ensureNested();
        // ensureButton() also creates m_buttonRow, so it has to run before the row is shown below.
        // In the same way ensureNested() must come before m_subMenu is used.
        QPushButton* list = ensureButton(u"btnViewVideoList"_s, tr_("videolist"));
        hideButtons();
        list->show();
        m_buttonRow->show();
        m_subMenu->show();
        update();
        return;
    }
    enterProductState();
}

// Leaves the state untouched when the entry is no product. Otherwise it works in a fixed order:
// make the buttons, hide them all, then show the ones this state allows, so nothing remains from
// an earlier state.
void ItemMenuViewNavigationRenderer::enterProductState()
{
    const ProductPtr item = product();
    if (!item)
        return;
    const int type = item->channel_type_id;
    m_state = stateForType(type);
    // Every button exists once a product row opens; each state shows its own.
    QPushButton* url = ensureButton(u"btnUrl"_s, tr_("open"));
    QPushButton* play = ensureButton(u"btnPlay"_s, tr_("play"));
    QPushButton* pip = ensureButton(u"btnPlayPip"_s, tr_("pictureinpicture"));
    ensureButton(u"btnAddFav"_s, tr_("addfavorite"));
    ensureButton(u"btnRemoveFav"_s, tr_("removefavorite"));
    QPushButton* schedule = ensureButton(u"btnViewSchedule"_s, tr_("guide"));
    hideButtons();
    if (m_state == "linkState"_L1) {
        const QString link = item->link.value().toString();
        const qsizetype at = link.indexOf("ismap=1"_L1);
        // A link counts as a map when the mark stands after its first character: "page?ismap=1"
        // gives 5 and picks the map key, while no mark gives -1 and picks the plain one.
        const char* key = at > 0 ? "channel.btnMap" : "channel.btnUrl";
        url->setProperty("imageKey", QString::fromLatin1(key));
        // The translation of the key serves as the image's address, so the icon can differ by
        // language. A picture that fails to load leaves the button with its text alone.
        ImageUtil::setImageFromUrl({url,
                                    [url](const ImageSource& source) {
                                        const QImage image = source.toImage();
                                        if (!image.isNull())
                                            url->setIcon(QPixmap::fromImage(image));
                                    }},
                                   tr_(key));
        url->show();
    } else {
        play->show();
    }
    if (m_state == "channelState"_L1 || m_state == "contentState"_L1)
        pip->show();
    // Motion JPEG channels share "channelState" with linear and live ones but have no schedule
    // button.
    if (m_state == "channelState"_L1)
        schedule->setVisible(type != ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID);
    // Needs both favourite buttons to exist, hence its place after the ensureButton() calls.
    applyFavourites();
    m_buttonRow->show();
    update();
    if (MenuView* menu = menuView())
        menu->ensureVisible(this);
}

// Shows at most one of the two favourite buttons. Inside the favourites menu that is the remove
// button; elsewhere it is the add button, disabled while the product is already a favourite. Info
// channels get neither, and content products with status 1 cannot be added. The entry must be a
// product and both buttons must exist, since neither is checked here.
void ItemMenuViewNavigationRenderer::applyFavourites()
{
    const ProductPtr item = product();
    QPushButton* add = button(u"btnAddFav"_s);
    QPushButton* remove = button(u"btnRemoveFav"_s);
    const bool info = item->channel_type_id == ChannelServices::CHANNEL_INFO_TYPE_ID;
    if (item->parent_menu_id.value() == MenuView::FAV_MENU_ID) {
        add->hide();
        remove->setVisible(!info);
        return;
    }
    remove->hide();
    const bool liveContent =
        item->product_type.value() == "content"_L1 && item->status == 1;
    add->setVisible(!liveContent && !info);
    MenuView* menu = menuView();
    add->setEnabled(!(menu && menu->isProductExistInFav(item)));
}

// Finds a button by its object name; null before the first button is made or when that one was not
// needed yet.
QPushButton* ItemMenuViewNavigationRenderer::button(const QString& name) const
{
    return m_buttonRow ? m_buttonRow->findChild<QPushButton*>(name) : nullptr;
}

// Returns the button of that name, creating it hidden on the first call. Later calls ignore the
// text, so a button keeps the label it was made with. The name is more than a label: it picks the
// line, the position in it and the action on a click.
QPushButton* ItemMenuViewNavigationRenderer::ensureButton(const QString& name, const QString& text)
{
    // The buttons lie on two lines, the playing ones above the list ones, so that a row
    // keeps to the width of a side panel.
    static const QStringList second{u"btnAddFav"_s, u"btnRemoveFav"_s, u"btnViewSchedule"_s};
    if (!m_buttonRow) {
        m_buttonRow = new QWidget(this);
        auto* lines = new QVBoxLayout(m_buttonRow);
        lines->setContentsMargins(8, 0, 8, 4);
        lines->setSpacing(8);
        for (int i = 0; i < 2; ++i) {
            auto* line = new QHBoxLayout;
            line->setSpacing(8);
            line->addStretch(1);
            lines->addLayout(line);
        }
        m_buttonLayout = static_cast<QHBoxLayout*>(lines->itemAt(0)->layout());
        // Index 0 is the header's spacing, so the buttons land right below the header and above
        // any nested list.
        m_layout->insertWidget(1, m_buttonRow);
        m_buttonRow->hide();
    }
    if (QPushButton* b = button(name))
        return b;
    QHBoxLayout* line = second.contains(name)
                            ? static_cast<QHBoxLayout*>(m_buttonRow->layout()->itemAt(1)->layout())
                            : m_buttonLayout;
    auto* b = new QPushButton(text, m_buttonRow);
    b->setObjectName(name);
    b->setFont(Theme::font(Theme::FONT_SMALL - 2));
    b->setMinimumHeight(40);
    b->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3;"
                     " border-radius: 6px; padding: 4px 12px; }"
                     " QPushButton:disabled { color: %4; }"_s.arg(
                         Theme::css(Theme::surfaceRaised()), Theme::css(Theme::text()),
                         Theme::css(Theme::border()), Theme::css(Theme::textMuted())));
    // The buttons keep their order from the start of the row, whatever order they are made in.
    static const QStringList order{u"btnViewVideoList"_s, u"btnUrl"_s,       u"btnPlay"_s,
                                   u"btnPlayPip"_s,       u"btnAddFav"_s,    u"btnRemoveFav"_s,
                                   u"btnViewSchedule"_s};
    // Places the button after the last one that precedes it in the order. The stretch holds no
    // widget and is passed over, so a first button goes in at 0, ahead of it. With btnUrl, btnPlay
    // and the stretch in the line, btnPlayPip gets at = 2 and lands between btnPlay and the
    // stretch, which keeps the buttons at the left.
    int at = 0;
    for (int i = 0; i < line->count(); ++i) {
        QWidget* w = line->itemAt(i)->widget();
        if (w && order.indexOf(w->objectName()) < order.indexOf(name))
            at = i + 1;
    }
    line->insertWidget(at, b);
    b->hide();
    // The product, menu view and controller are looked up at the click, not captured, so a button
    // kept across setData() acts on the row's present entry. The video list button is handled
    // before the product check because a node row has no product.
    connect(b, &QPushButton::clicked, this, [this, name] {
        const ProductPtr item = product();
        MenuView* menu = menuView();
        MainController* c = controller();
        if (name == "btnViewVideoList"_L1) {
            if (menu && m_menu)
                menu->showVideoList(m_menu);
        } else if (!item) {
            return;
        } else if (name == "btnPlay"_L1 || name == "btnUrl"_L1) {
            if (c)
                c->playProduct(item);
        } else if (name == "btnPlayPip"_L1) {
            if (c)
                c->playPipProduct(item);
        } else if (name == "btnAddFav"_L1) {
            if (menu)
                menu->onBtnAddFav(item);
        } else if (name == "btnRemoveFav"_L1) {
            if (menu)
                menu->onBtnRemoveFav(item);
        } else if (name == "btnViewSchedule"_L1) {
            if (menu)
                menu->showSchedule(item);
        }
    });
    return b;
}

// Each button is hidden by itself besides the row that holds them, otherwise showing the row again
// would bring back the buttons of the former state.
void ItemMenuViewNavigationRenderer::hideButtons()
{
    if (!m_buttonRow)
        return;
    for (QPushButton* b : m_buttonRow->findChildren<QPushButton*>())
        b->hide();
    m_buttonRow->hide();
}

// Builds the nested list when the node first opens, which spares closed nodes the cost of their
// subtree.
void ItemMenuViewNavigationRenderer::ensureNested()
{
    if (m_subMenu)
        return;
    m_subMenu = new MenuSubView(this);
    m_subMenu->setContentsMargins(24, 0, 0, 0);
    m_subMenu->setShowLoadMore(true);
    // Passing on the enclosing list's outer scroller lets lists at each depth work with the same
    // one.
    if (MenuSubView* list = enclosingList())
        m_subMenu->setOuterScroller(list->outerScroller());
    m_layout->addWidget(m_subMenu);
    // The menu is given last, once the list has its margins, load-more setting and scroller.
    m_subMenu->setMenu(m_menu);
}

// Climbs from the parent, so it finds the nearest list around this row and not the row's own
// nested one. The search ends after five ancestors; adding more wrapper widgets between list and
// row could make it return null.
MenuSubView* ItemMenuViewNavigationRenderer::enclosingList() const
{
    QWidget* w = parentWidget();
    for (int level = 0; w && level < 5; ++level, w = w->parentWidget())
        if (auto* list = qobject_cast<MenuSubView*>(w))
            return list;
    return nullptr;
}

MenuView* ItemMenuViewNavigationRenderer::menuView()
{
    MainView* view = MainView::existing();
    return view ? view->menuView : nullptr;
}

// Used for painting and for testing taps, so the two agree. The side is 84 - 16 = 68, and a node's
// picture starts at 44 to leave room for the open mark centred at x = 22.
QRect ItemMenuViewNavigationRenderer::thumbnailRect() const
{
    const int side = HEADER_HEIGHT - 16;
    return {m_menu ? 44 : 8, 8, side, side};
}

// Runs a tap on the header. A closed row is selected through its list; an open one is closed only
// when it is a vertical node lying directly in the list's menu. A fullscreen node lying directly
// there also opens its content elsewhere, whether it was open or not.
void ItemMenuViewNavigationRenderer::headerTapped()
{
    MenuSubView* list = enclosingList();
    if (!list)
        return; // no list to act in: the tap does nothing more
    // The row's place is searched for on each tap, as the row keeps no index of its own; -1 means
    // the list does not hold it.
    const int index = list->count() > 0 ? [&] {
        for (int i = 0; i < list->count(); ++i)
            if (list->row(i) == this)
                return i;
        return -1;
    }() : -1;
    // Read before the selection changes below, so it tells how the row stood when it was tapped.
    const bool open = m_state != "normal"_L1;
    const bool direct = m_menu && list->menu() &&
                        m_menu->parent_menu_id.value() == list->menu()->menu_id.value();
    if (m_menu && direct && m_menu->menu_direction == Menu::MENU_VERTICAL && open) {
        // Clears the nested list's selection too, so the node does not reopen with a row still
        // selected inside.
        list->setSelectedIndex(-1);
        if (m_subMenu)
            m_subMenu->setSelectedIndex(-1);
        return;
    }
    if (!open)
        list->setSelectedIndex(index);
    if (!m_menu || !direct || m_menu->menu_direction != Menu::MENU_FULLSCREEN)
        return;
    MainController* c = controller();
    if (!c)
        return;
    // One child node is enough to open the fullscreen menu. A node with nothing but products, or
    // with no content loaded, goes to the video list instead.
    const std::optional<QList<MenuEntry>> children = m_menu->contentList.value();
    bool holdsNodes = false;
    for (const MenuEntry& e : children.value_or(QList<MenuEntry>()))
        if (const auto* m = std::get_if<MenuPtr>(&e); m && *m && (*m)->menu_type.value() == "menu"_L1)
            holdsNodes = true;
    if (holdsNodes)
        c->showMenuFullScreen(m_menu);
    else if (MenuView* menu = menuView())
        menu->showVideoList(m_menu);
}

// Acts just for products, and just when the app's id contains the text tested below; any other
// picture tap ends here.
void ItemMenuViewNavigationRenderer::thumbnailTapped()
{
    const ProductPtr item = product();
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (!item || !apps || !apps->apps_id.toString().contains("pelma"_L1))
        return;
    MainController* c = controller();
    if (featureOn(AppsServices::FEATURE_PROMOCODE_LIST) && c)
        c->playGallery(0, {item}, item->product_id.value(), item->title.value(),
                       item->description.value(), item->addparam.value(), false);
    MainView* view = MainView::existing();
    if (view && view->playerControl->btnShare) {
        // The same flag drives layout and visibility, so a hidden share button leaves no gap among
        // the player's controls.
        const bool share = item->shareable == 1 && featureOn(AppsServices::FEATURE_SHARE_SOSMED);
        MainView::setIncludeInLayout(view->playerControl->btnShare, share);
        view->playerControl->btnShare->setVisible(share);
    }
}

void ItemMenuViewNavigationRenderer::mousePressEvent(QMouseEvent* event)
{
    // Presses below the header belong to the buttons and the nested list, so they get the default
    // handling.
    if (event->position().y() > HEADER_HEIGHT) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A product's picture tap does not end the handling: the row is also selected below if it was
    // closed.
    if (!m_menu && thumbnailRect().contains(event->position().toPoint()))
        thumbnailTapped();
    if (m_menu) {
        headerTapped();
        return;
    }
    // A product is selected only while closed, so pressing the header of an open one changes
    // nothing.
    MenuSubView* list = enclosingList();
    if (list && m_state == "normal"_L1)
        for (int i = 0; i < list->count(); ++i)
            if (list->row(i) == this)
                list->setSelectedIndex(i);
}

void ItemMenuViewNavigationRenderer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select: {
        // Serves products as well: with no m_menu it can only select the row, which is what brings
        // up the buttons searched next.
        headerTapped();
        // A product row that opened shows its buttons: the focus goes to the first of them.
        if (!m_menu && m_buttonRow && m_buttonRow->isVisible())
            for (QPushButton* b : m_buttonRow->findChildren<QPushButton*>())
                if (b->isVisibleTo(m_buttonRow) && b->isEnabled()) {
                    // Hidden and disabled buttons are passed over, so the focus does not land on
                    // an add button greyed out for an existing favourite.
                    b->setFocus(Qt::OtherFocusReason);
                    break;
                }
        event->accept();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void ItemMenuViewNavigationRenderer::paintEvent(QPaintEvent*)
{
    // The picture is asked for when the row is first painted, that is when it is in view.
    if (!m_pictureAsked && m_thumbShown && !m_thumbUrl.isEmpty()) {
        // Stays set even when loading fails, so repaints do not repeat the request; setData()
        // clears it.
        m_pictureAsked = true;
        // The previous request's owner goes before a new one is made, so a row reused for many
        // entries does not pile them up. Deleting null on the first request does nothing.
        delete m_imageOwner;
        m_imageOwner = new QObject(this);
        ImageUtil::setImageFromUrl({m_imageOwner,
                                    [this](const ImageSource& source) {
                                        const QImage image = source.toImage();
                                        if (!image.isNull()) {
                                            m_picture = image;
                                            update();
                                        }
                                    }},
                                   m_thumbUrl, ThumbnailStore::PLACEHOLDER);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect header(0, 0, width(), HEADER_HEIGHT);
    const bool open = m_state != "normal"_L1;
    if (open) {
        QColor band = Theme::accent();
        band.setAlphaF(0.25);
        p.fillRect(header, band);
    }
    // The title starts after whatever stands to its left: at 8 with nothing, at 44 after the open
    // mark, and after a picture at its right edge plus 12, which is 75 + 12 = 87 for a product and
    // 111 + 12 = 123 for a node.
    int x = 8;
    if (m_menu) {
        Theme::drawOpenMark(p, QPoint(22, HEADER_HEIGHT / 2), open);
        x = 44;
    }
    if (m_thumbShown) {
        ThumbnailStore::paint(&p, thumbnailRect(), m_picture);
        x = thumbnailRect().right() + 12;
    }
    const ProductPtr item = product();
    const QString title = m_menu ? m_menu->title.value().toString()
                                 : (item ? item->title.value().toString() : QString());
    QRect titleRect(x, 0, width() - x - 8, HEADER_HEIGHT);
    if (open && !m_menu) {
        QColor red(0xFF, 0, 0);
        red.setAlphaF(0.7);
        // Only an open product gets this red plate, 44 high and centred in the header: it starts
        // at y = (84 - 44) / 2 = 20.
        p.fillRect(QRect(x - 4, (HEADER_HEIGHT - 44) / 2, titleRect.width() + 4, 44), red);
    }
    p.setPen(Theme::text());
    p.setFont(Theme::font(Theme::FONT_BODY - 4, m_menu != nullptr));
    p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(title, Qt::ElideRight, titleRect.width()));
    p.setPen(QPen(Theme::border(), 1));
    // Drawn at the bottom of the whole widget, below any open buttons or nested list, in the one
    // pixel the layout's bottom margin keeps free.
    p.drawLine(0, height() - 1, width(), height() - 1);
}
