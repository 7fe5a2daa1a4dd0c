/*
 * Shows a menu list beside a stack of account screens and switches between them by state. init()
 * rebuilds the entries from the sign-in status and the enabled features; a click passes its row to
 * showMenu, which maps the entry's id to a state, and setCurrentState finds or creates the screen
 * and resizes the panel. Events from the profile and settings screens rebuild the list and inform
 * the chat panel or controller. Model rows and m_entries must keep the same order, since a row
 * number indexes both.
 */
#include "client/account/CustomerMenuView.h"

#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/ItemMenuRenderer.h"
#include "client/skins/Theme.h"
#include "client/account/AboutView.h"
#include "client/account/MyActivityView.h"
#include "client/account/MyCartView.h"
#include "client/account/MyPromoView.h"
#include "client/account/ParentalView.h"
#include "client/account/PaymentTypeForm.h"
#include "client/account/ProfileView.h"
#include "client/account/SettingView.h"
#include "client/account/UserInvitationView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"

#include <QBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {
constexpr int kListWidth = 280;

QString label(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// Null without a root container or its controller, so callers test the result before use.
MainController* controller()
{
    MainView* root = MainView::existing();
    return root ? root->controller() : nullptr;
}

IndexView* chatPanel()
{
    MainView* root = MainView::existing();
    return root ? root->chatComponent : nullptr;
}
} // namespace

CustomerMenuView::CustomerMenuView(QWidget* parent) : PanelFrame(parent)
{
    setObjectName(QStringLiteral("customerMenuView"));
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    menuList = new QListView(this);
    menuList->setObjectName(QStringLiteral("menuList"));
    m_model = new QStandardItemModel(this);
    menuList->setModel(m_model);
    menuList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    menuList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menuList->setTextElideMode(Qt::ElideRight);
    menuList->setFrameShape(QFrame::NoFrame);
    menuList->setFixedWidth(kListWidth - 56);
    menuList->setFont(Theme::font(Theme::FONT_SMALL + 2));
    menuList->setItemDelegate(new ItemMenuRenderer(menuList));
    menuList->setStyleSheet(
        QStringLiteral("QListView { background: transparent; border: none; }"
                       " QScrollBar:vertical { background: transparent; width: 8px; }"
                       " QScrollBar::handle:vertical { background: %1; border-radius: 4px; }"
                       " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
            .arg(Theme::css(Theme::border())));
    connect(menuList, &QListView::clicked, this,
            [this](const QModelIndex& index) { showMenu(index.row()); });
    row->addWidget(menuList);

    // The screen area: taps on its margins, outside every screen, return to the list.
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("screenArea"));
    auto* areaBox = new QVBoxLayout(area);
    areaBox->setContentsMargins(8, 8, 8, 8);
    m_screens = new QStackedWidget(area);
    areaBox->addWidget(m_screens);
    // Presses on the area reach eventFilter, which tells the margins from the screens.
    area->installEventFilter(this);
    row->addWidget(area, 1);
    content()->addLayout(row, 1);
    // The list and the screen take the panel's whole height.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(content(), 100);

    // These two are made up front, unlike the other screens, because listen() attaches its
    // handlers to them right away.
    profileView = new ProfileView(m_screens);
    settingView = new SettingView(m_screens);
    m_screens->addWidget(profileView);
    m_screens->addWidget(settingView);
    area->hide();

    init();
    listen();
    hide();
}

// List order is display order. A signed-out user with every optional feature off gets three
// entries: login, settings and about. The ids are what showMenu compares against, so a new entry
// also needs a branch there.
QList<CustomerMenuView::Entry> CustomerMenuView::entries()
{
    AppsServices* apps = AppsServices::getInstance();
    const bool signedIn = UserActivity::getInstance()->getCustomer() != nullptr;
    const auto on = [apps](const QString& feature) { return apps->isFeatureOn(feature); };
    QList<Entry> list;
    list.append({QStringLiteral("login"), signedIn ? label("profile") : label("login")});
    if (signedIn && on(AppsServices::FEATURE_PAYMENT_TYPE))
        list.append({QStringLiteral("paymenttype"), label("paymenttype")});
    if (signedIn)
        list.append({QStringLiteral("myactivity"), label("activity")});
    if (signedIn && on(AppsServices::FEATURE_ECOMMERCE_DEMO))
        list.append({QStringLiteral("mycart"), label("mycart")});
    if (signedIn && on(AppsServices::FEATURE_ENABLED_PARENTAL))
        list.append({QStringLiteral("parental"), label("parentalguide")});
    list.append({QStringLiteral("settings"), label("settings")});
    list.append({QStringLiteral("about"), label("about")});
    if (signedIn && on(AppsServices::FEATURE_PROMOCODE_LIST))
        list.append({QStringLiteral("mypromo"), label("mypromo")});
    if (on(AppsServices::FEATURE_REFERENCE_USER))
        list.append({QStringLiteral("reference_user"), QStringLiteral("Kavro Army")});
    if (on(AppsServices::FEATURE_FIDS)) {
        // An empty id marks the separator; it matches no branch in showMenu, so clicking it leaves
        // the current state as it is.
        list.append({QString(), QString()});
        list.append({QStringLiteral("myflight"), QStringLiteral("My Flight")});
    }
    return list;
}

void CustomerMenuView::init(const Event*)
{
    LanguageManager& languages = LanguageManager::instance();
    // Set before entries() runs, because the titles are translated while the list is being built.
    languages.setLocaleChain({languages.getLanguage().value});
    m_entries = entries();
    // Clearing resets the model, which also drops the list's selection; the state and the visible
    // screen are not touched here.
    m_model->clear();
    for (const Entry& e : m_entries) {
        auto* item = new QStandardItem(e.title);
        // The blank separator row is thinner than the others.
        if (e.menu_id.isEmpty())
            item->setSizeHint(QSize(0, 12));
        m_model->appendRow(item);
    }
}

// Passing this as the last argument ties the handlers to the panel. Each of them rebuilds the menu
// first, so the entries already match the new sign-in status or language when the chat or
// controller is called.
void CustomerMenuView::listen()
{
    const auto signedIn = [this](const Event&) { onSignedIn(); };
    profileView->addEventListener(ProfileView::LoginSuccess, signedIn, this);
    profileView->addEventListener(ProfileView::SignupSuccess, signedIn, this);
    profileView->addEventListener(
        ProfileView::LogoutSuccess,
        [this](const Event&) {
            init();
            if (MainController* c = controller())
                c->appsLoginFirst();
            if (IndexView* chat = chatPanel())
                chat->onCustomerLoggedOut();
        },
        this);
    profileView->addEventListener(
        ProfileView::LoginMorikSuccess,
        [this](const Event&) {
            init();
            if (IndexView* chat = chatPanel())
                chat->onCustomerLoggedIn();
        },
        this);
    profileView->addEventListener(
        ProfileView::LoginMorikFailed,
        [this](const Event&) {
            init();
            if (IndexView* chat = chatPanel())
                chat->onCustomerLoggedInFailed(QStringLiteral("Failed"));
        },
        this);
    settingView->addEventListener(
        SettingView::ChangeLanguage,
        [this](const Event&) {
            init();
            // Null until the parental screen has been visited once; a screen made later needs no
            // reload here.
            if (parentalView)
                parentalView->getParentalList();
        },
        this);
}

// The menu is rebuilt in either case; the chat panel is told only when CHAT_PUBLIC_ENABLED is set.
void CustomerMenuView::onSignedIn()
{
    init();
    if (!MainController::CHAT_PUBLIC_ENABLED)
        return;
    if (IndexView* chat = chatPanel())
        chat->onCustomerLoggedIn();
}

// The result is also the model row; -1 when the entry is currently left out, for example "mycart"
// while signed out.
int CustomerMenuView::getMenuIndex(const QString& id) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).menu_id == id)
            return i;
    return -1;
}

void CustomerMenuView::selectMenu(const QString& id)
{
    const int i = getMenuIndex(id);
    if (i < 0)
        return;
    showMenu(i);
    // "myflight" opens no screen and showMenu clears its highlight, so it must not be selected
    // again. value() yields an empty entry if the list has become shorter during showMenu.
    // Selecting from code does not emit clicked, so showMenu is not run twice.
    if (m_entries.value(i).menu_id != QLatin1String("myflight"))
        setSelectedIndex(i);
}

int CustomerMenuView::selectedIndex() const
{
    const QModelIndex current = menuList->currentIndex();
    // The view can have a current index that is not selected, so both are checked before a row is
    // reported.
    return current.isValid() && menuList->selectionModel()->isSelected(current) ? current.row()
                                                                               : -1;
}

void CustomerMenuView::setSelectedIndex(int i)
{
    // Any row outside the model means no selection; the current index is reset along with the
    // highlight.
    if (i < 0 || i >= m_model->rowCount()) {
        menuList->selectionModel()->clearSelection();
        menuList->setCurrentIndex(QModelIndex());
        return;
    }
    menuList->setCurrentIndex(m_model->index(i, 0));
}

// Ids decide, not row numbers, because rows shift with the features and the sign-in status. The
// state is set before a screen's own init() or setData(), since that call is what creates a screen
// on its first visit; the other order would use a null pointer.
void CustomerMenuView::showMenu(int i)
{
    if (i < 0 || i >= m_entries.size()) {
        setCurrentState(defaultState);
        return;
    }
    const QString id = m_entries.at(i).menu_id;
    if (id == QLatin1String("login")) {
        setCurrentState(profileState);
        profileView->init();
    } else if (id == QLatin1String("paymenttype")) {
        setCurrentState(paymentTypeState);
    } else if (id == QLatin1String("myactivity")) {
        setCurrentState(myactivityState);
        myActivity->init();
    } else if (id == QLatin1String("mypromo")) {
        setCurrentState(myPromoState);
        myPromo->init();
    } else if (id == QLatin1String("settings")) {
        setCurrentState(settingState);
    } else if (id == QLatin1String("about")) {
        setCurrentState(aboutState);
    } else if (id == QLatin1String("parental")) {
        setCurrentState(parentalState);
        parentalView->init();
    } else if (id == QLatin1String("mycart")) {
        setCurrentState(myCartState);
    } else if (id == QLatin1String("myflight")) {
        if (MainController* c = controller())
            c->showMyFlightInfo();
        setSelectedIndex(-1);
    } else if (id == QLatin1String("reference_user")) {
        // Signed in or not: an inviter's code can be entered before signing in.
        setCurrentState(invitationUserState);
        invitationUserView->setData();
    }
}

// Returns null for the default state and for unknown names; setCurrentState tells the two apart.
QWidget* CustomerMenuView::screenFor(const QString& state)
{
    // Made on the first visit of their state, then kept.
    const auto made = [this](auto*& field) -> QWidget* {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        // The field is taken by reference, so the new screen is stored in the member itself, and
        // its type comes from that member. The stack is the parent and owns it.
        if (!field) {
            field = new T(m_screens);
            m_screens->addWidget(field);
        }
        return field;
    };
    if (state == profileState)
        return profileView;
    if (state == settingState)
        return settingView;
    if (state == paymentTypeState)
        return made(paymentTypeView);
    if (state == myactivityState)
        return made(myActivity);
    if (state == myPromoState)
        return made(myPromo);
    if (state == parentalState)
        return made(parentalView);
    if (state == myCartState)
        return made(myCartView);
    if (state == invitationUserState)
        return made(invitationUserView);
    if (state == aboutState)
        return made(aboutView);
    return nullptr;
}

// An empty name means the default state, which shows the list alone. An unknown name returns
// before anything is changed.
void CustomerMenuView::setCurrentState(const QString& state)
{
    const QString next = state.isEmpty() ? defaultState : state;
    QWidget* screen = screenFor(next);
    if (!screen && next != defaultState)
        return;
    // Stored before relayout(), which reads it to choose the panel's width.
    m_state = next;
    QWidget* area = m_screens->parentWidget();
    if (screen)
        m_screens->setCurrentWidget(screen);
    area->setVisible(screen != nullptr);
    relayout();
}

QWidget* CustomerMenuView::shownScreen() const
{
    // The stack keeps its last widget while the area is hidden, so the state has to be checked
    // first.
    return m_state == defaultState ? nullptr : m_screens->currentWidget();
}

void CustomerMenuView::place(const QRect& sidePanel)
{
    // Remembered so that later state changes can work out the width again from the narrow
    // rectangle, not from an already widened one.
    m_side = sidePanel;
    relayout();
}

void CustomerMenuView::relayout()
{
    // Nothing to lay out until place() has supplied a rectangle.
    if (m_side.isNull())
        return;
    QRect r = m_side;
    if (m_state != defaultState) {
        // Widened to the left for the screen, within the root container.
        const int room = parentWidget() ? parentWidget()->width() - 2 * (parentWidget()->width() - r.right() - 1) : r.width();
        // The right edge stays put and the width aims at 1040, limited by room, which mirrors the
        // right margin on the left. In a 1920 wide parent with a 280 wide side panel ending 20
        // pixels from the edge, room is 1880, the width 1040 and the left edge 860. In a 1000 wide
        // parent room is 960, so the left edge becomes 20. The inner qMax keeps the upper bound
        // from falling below the lower one, as qBound requires.
        r.setLeft(r.right() + 1 - qBound(r.width(), kListWidth + 760, qMax(room, r.width())));
    }
    setGeometry(r);
}

// Clears the highlight as well as the screen, so the list does not mark an entry whose screen is
// gone.
void CustomerMenuView::resetView()
{
    setSelectedIndex(-1);
    setCurrentState(QString());
}

void CustomerMenuView::mousePressEvent(QMouseEvent* event)
{
    // Only a tap on the panel's own background, not one that a child let through.
    if (childAt(event->position().toPoint())) {
        PanelFrame::mousePressEvent(event);
        return;
    }
    event->accept();
    // Works in two steps: with a screen open the tap returns to the list, and with the list alone
    // it unchecks the player's user button.
    if (m_state != defaultState) {
        resetView();
        return;
    }
    if (MainView* root = MainView::existing())
        root->playerControl->btnUser->setChecked(false);
}

bool CustomerMenuView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_screens->parentWidget()) {
        auto* area = static_cast<QWidget*>(watched);
        QWidget* hit = area->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // No child under the point means a margin; the stack itself means a spot not covered by a
        // screen. Returning true consumes the press, while hits on a screen take the normal path.
        if (!hit || hit == m_screens) {
            resetView();
            return true;
        }
    }
    return PanelFrame::eventFilter(watched, event);
}
