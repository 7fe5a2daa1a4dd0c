/*
 * Runs the chat panel: its tabs and state pages, the sign-in check, the open conversation and the
 * clean-up at sign-out. Most paths meet in reFreshChatView(), which goes no further than
 * checkUserLoggedIn() until a customer is signed in and, where Morik chat is enabled, its user is
 * known. Page changes pass through setCurrentState(), which looks up the page registered for a
 * state and signals the change. flushAll() undoes it all: it wipes the tables, empties the views
 * and closes the connection. Public and Morik chat each have their own switch, and code for one
 * must work with the other off.
 */
#include "client/chat/IndexView.h"

#include "chat/connection/ConnectionManager.h"
#include "chat/events/MorikLoginEvent.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "client/chat/Chat.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/ChatMediaPlayer.h"
#include "client/chat/ChatMessage.h"
#include "client/components/IconButton.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/account/ProfileView.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/Config.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QLabel>
#include <QListView>
#include <QStackedLayout>
#include <QVBoxLayout>

// buildLayout() comes first, because the later steps use the widgets it makes. The listeners are
// in place before the first refresh at the end.
IndexView::IndexView(QWidget* parent)
    : PanelFrame(parent), publicChat(new chat::Chat(this)), m_connection(nullptr)
{
    buildLayout();
    publicChat->setOnScreenCheck([this] { return publicChatOnScreen(); });
    if (MainController::CHAT_MORIK_ENABLED)
        openDatabase();
    listenToLoginForm();
    hide();
    initializeChatComponent();
}

IndexView::~IndexView() = default;

void IndexView::fillPanel(PanelFrame* panel)
{
    // The panel's closing spacer gives way: the chat takes the panel's whole height.
    auto* column = qobject_cast<QBoxLayout*>(panel->layout());
    if (!column)
        return;
    // An empty layout gives a null item here, and a last item that is no spacer stays. takeAt()
    // passes ownership on, hence the delete.
    QLayoutItem* last = column->itemAt(column->count() - 1);
    if (last && last->spacerItem())
        delete column->takeAt(column->count() - 1);
    column->setStretchFactor(panel->content(), 1);
}

void IndexView::listenToLoginForm()
{
    // Both kinds of login share this handler: it puts the form away and refreshes the panel.
    const auto signedIn = [this](const Event&) {
        profileView->setVisible(false);
        profileView->init();
        reFreshChatView();
    };
    profileView->addEventListener(ProfileView::LoginSuccess, signedIn, this);
    if (!MainController::CHAT_MORIK_ENABLED)
        return;
    profileView->addEventListener(ProfileView::LoginMorikSuccess, signedIn, this);
    MorikUserManager::getInstance()->addEventListener(MorikLoginEvent::ON_LOGGED_IN, this,
                                                      &IndexView::onMorikLoggedIn);
}

void IndexView::initializeChatComponent()
{
    // The tabs must exist before the refresh, which selects the first of them.
    tabMenu();
    reFreshChatView();
}

void IndexView::tabMenu()
{
    // The order of the calls is the order of the tabs, and a refresh selects the first: public if
    // enabled, otherwise friends. onTAbClicked() compares the same ids, so a new tab needs a
    // branch there too.
    QList<QVariantMap> tabs;
    const auto tab = [&](const char* id, const char* label) {
        tabs.append({{QStringLiteral("menu_id"), QLatin1String(id)},
                     {QStringLiteral("label"), QLatin1String(label)}});
    };
    if (MainController::CHAT_PUBLIC_ENABLED)
        tab("public", "public");
    if (MainController::CHAT_MORIK_ENABLED) {
        tab("friends", "friend");
        tab("groups", "group");
        tab("invite", "invite");
    }
    len_menu = int(tabs.size());
    menuArray->setRecords(tabs);
    indexTab->setVisible(!tabs.isEmpty());
}

// True while the player's chat button is checked and the public chat is the current state. Before
// the main view or its controls exist the answer is false.
bool IndexView::publicChatOnScreen() const
{
    MainView* root = MainView::existing();
    return root && root->playerControl && root->playerControl->btnChat &&
           root->playerControl->btnChat->isChecked() && m_state == publicChatState;
}

void IndexView::setCurrentState(const QString& state)
{
    const bool changed = m_state != state;
    m_state = state;
    if (state == chatListState)
        reloadChatRoomList();
    // The conversation page is not raised until a conversation exists. A state without a
    // registered page keeps the current page but is still recorded and signalled.
    if (state != chatMessageState || m_opened)
        if (QWidget* page = m_statePages.value(state))
            m_pages->setCurrentWidget(page);
    // Emitted last, so listeners find the new state and page in place; setting the same state
    // again gives no signal.
    if (changed)
        Q_EMIT currentStateChanged(state);
}

// Registers the page of a state, replacing an earlier one, and shows it at once if that state is
// current.
void IndexView::setStatePage(const QString& state, QWidget* page)
{
    if (!page || state.isEmpty())
        return;
    QWidget* old = m_statePages.value(state);
    if (old == page)
        return;
    // The map is updated before the test below, which then sees whether another state still names
    // the old page. A form serving two states stays until both have been given another page.
    m_statePages.insert(state, page);
    // One page may serve several states; a page no state names any more goes.
    if (old && old != publicChat && old != chatMessageViewContainer &&
        !m_statePages.values().contains(old)) {
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    // A page registered for a second state is already in the stack and must not be added twice.
    if (m_pages->indexOf(page) < 0)
        m_pages->addWidget(page);
    if (m_state == state)
        m_pages->setCurrentWidget(page);
}

QWidget* IndexView::statePage(const QString& state) const
{
    return m_statePages.value(state);
}

// The timer is a member of the public chat, which keeps ownership; callers must not delete it.
QTimer* IndexView::publicChatTimer() const
{
    return &publicChat->minuteTimer;
}

void IndexView::stopPublicChat()
{
    publicChat->stopTimer();
}

void IndexView::startPublicChat()
{
    publicChat->startTimer();
}

void IndexView::chatEnable()
{
    publicChat->chatEnable();
}

// Sets no time limit on the text, unlike showNotice(), which takes a number of seconds.
void IndexView::setWarningMessage(const QString& text)
{
    reminder->setTimeOut(ReminderView::INDETERMINATE);
    reminder->setText(text);
}

void IndexView::showNotice(const QString& text, int seconds)
{
    reminder->setTimeOut(seconds);
    reminder->setText(text);
}

// Shows either the chat or the login area and tells whether a refresh may go on. A signed-in
// customer whose Morik user is not known yet sees the chat area with a connecting notice, but the
// result is still false.
bool IndexView::checkUserLoggedIn()
{
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    if (!customer || customer->customer_id.value().toString().isEmpty()) {
        setCurrentState(publicChatState);
        chatContainer->hide();
        // The panel's own login form is offered again when the area comes back.
        if (reconnectContainer->isHidden() || profileView->isHidden()) {
            profileView->init();
            profileView->show();
        }
        reconnectContainer->show();
        return false;
    }
    chatContainer->show();
    reconnectContainer->hide();
    if (MainController::CHAT_MORIK_ENABLED && !MorikUserManager::getInstance()->getMorikUser()) {
        setWarningMessage(LanguageManager::instance().getTranslation(QStringLiteral("connecting")));
        return false;
    }
    return true;
}

// Runs at construction and again at each full refresh, so both calls here have to bear being
// repeated.
void IndexView::openDatabase()
{
    SqlDataManager::instance()->connectDataBase(Config::APPS_ID);
    if (!ChatSchema::setUp())
        qCWarning(lcTrace) << "Chat panel: the chat database could not be set up";
}

// Starts the panel over for the current customer: fetch flags and retry counts go back to their
// initial values, the first tab is selected and the lists are fetched and reloaded.
void IndexView::reFreshChatView()
{
    if (!checkUserLoggedIn())
        return;
    if (MainController::CHAT_PUBLIC_ENABLED) {
        chatContainer->show();
        publicChat->chatEnable();
    }
    if (!MainController::CHAT_MORIK_ENABLED)
        return;
    ++m_refresh;
    hasFetchFriendList = false;
    hasFetchGroupList = false;
    openDatabase();
    countRetryFecthFriendList = 0;
    countRetryFecthGroupList = 0;
    if (menuArray->rowCount() > 0)
        indexTab->setCurrentIndex(menuArray->index(0));
    fetchFriendList();
    fetchGroupList();
    reloadRequireList();
    reloadFriendList();
    reloadGroupList();
    // The listeners are attached before reconnecting, so no event of the new connection is missed.
    listenToConnection();
    connection()->reconnect();
}

void IndexView::onTAbClicked()
{
    // Only the pointer is dropped; the view stays in its container until the next conversation is
    // opened and clears it away.
    m_opened = nullptr;
    const QString id =
        menuArray->record(indexTab->currentIndex().row()).value(QStringLiteral("menu_id")).toString();
    if (id == QLatin1String("public")) {
        setCurrentState(publicChatState);
    } else if (id == QLatin1String("friends")) {
        setCurrentState(friendListState);
        reloadFriendList();
    } else if (id == QLatin1String("groups")) {
        setCurrentState(groupListState);
        reloadGroupList();
    } else if (id == QLatin1String("invite")) {
        setCurrentState(invitationState);
    }
    // The public chat's timer runs just while its page is the current one, so each tab change
    // starts or stops it.
    if (m_state == publicChatState)
        startPublicChat();
    else
        stopPublicChat();
}

// The text passed in is not shown; the login area gets a fixed message instead.
void IndexView::onCustomerLoggedInFailed(const QString& text)
{
    Q_UNUSED(text)
    reconnectContainer->show();
    reconnect_message->setText(QStringLiteral("Login to chat server failed"));
    setWarningMessage();
}

void IndexView::onCustomerLoggedOut()
{
    flushAll();
}

// Clears what belongs to the customer and returns false if stored rows could not be wiped. With
// Morik chat off there is nothing to wipe and the result is true.
bool IndexView::flushAll()
{
    reFreshChatView();
    if (MainController::CHAT_PUBLIC_ENABLED)
        resetPublicChat();
    bool wiped = true;
    if (MainController::CHAT_MORIK_ENABLED) {
        // No row of this customer may be left for the next one, also when the file was not
        // opened in this run.
        if (!SqlDataManager::instance()->isOpen())
            openDatabase();
        // The wipe comes before resetView(), whose closing refresh may reload the lists from the
        // tables.
        wiped = ChatSchema::wipe();
        resetView();
        if (!wiped) {
            qCWarning(lcTrace) << "Chat panel: the chat database could not be wiped at sign-out";
            const QString failed =
                LanguageManager::instance().getTranslation(QStringLiteral("chatwipefailed"));
            // Shown after resetView(), since the refresh inside it can put its own text in the
            // reminder and would hide this one.
            setWarningMessage(failed);
            reconnect_message->setText(failed);
            publicChat->setWarningMessage(failed);
        }
        // This has to follow resetView(), as its refresh may attach the listeners again, and
        // precede closeConnection(), so the panel does not react to its own disconnect.
        stopListeningToConnection();
    }
    closeConnection();
    return wiped;
}

void IndexView::resetView()
{
    offlineMsg.clear();
    listFriend->clear();
    listFriendSearch->clear();
    listGroup->clear();
    resetPublicChat();
    textInput_username->setText(QString());
    // deleteLater() leaves the view alive until control returns to the event loop, in case one of
    // its own handlers led here.
    if (m_opened) {
        m_opened->deleteLater();
        m_opened = nullptr;
    }
    if (MainController::CHAT_PUBLIC_ENABLED)
        setCurrentState(publicChatState);
    reFreshChatView();
}

void IndexView::resetPublicChat()
{
    publicChat->clearChat();
}

void IndexView::closeConnection()
{
    // Waiting messages and the resend go first, so nothing of the former customer is sent later.
    // This part runs with Morik chat off too.
    unsentMessages.clear();
    m_resend.stop();
    offlineMsg.clear();
    isLoggedIn = false;
    if (!MainController::CHAT_MORIK_ENABLED)
        return;
    connection()->disconnect();
    MorikUserManager::getInstance()->loggedinStatus = MorikUserManager::NOT_LOGGED_IN;
}

ConnectionManager* IndexView::connection() const
{
    return m_connection ? m_connection.data() : ConnectionManager::getInstance();
}

void IndexView::setConnectionManager(ConnectionManager* manager)
{
    // Listening stops while m_connection still names the old manager. The new one is not listened
    // to here; the next full refresh does that.
    stopListeningToConnection();
    m_connection = manager;
}

// Empty while no Morik user is known, which callers take as a reason not to send a request.
QString IndexView::ownAccountId() const
{
    const FriendModelPtr own = MorikUserManager::getInstance()->getMorikUser();
    return own ? FriendModel::text(own->account_id) : QString();
}

// Puts up the waiting notice and gives the own account id. Without an id the notice is taken back
// and nothing is returned; with one it stays, and the caller has to clear it when the request
// ends.
std::optional<QString> IndexView::beginUserRequest()
{
    setWarningMessage(LanguageManager::instance().getTranslation(QStringLiteral("pleasewait")));
    const QString own = ownAccountId();
    if (own.isEmpty()) {
        setWarningMessage();
        return std::nullopt;
    }
    return own;
}

void IndexView::ask(const QString& question, std::function<void()> onYes)
{
    openAlertDialog(question, true, std::move(onYes));
}

// --- Conversations ---

void IndexView::onFriendlistClicked()
{
    openPersonConversation(listFriend->record(friendlist->currentIndex().row()), friendListState);
}

void IndexView::onMemberlistClicked()
{
    openPersonConversation(listGroupMembers->record(memberlist->currentIndex().row()),
                           memberListState);
}

// Shared by the friend and the member list; from is the state to return to afterwards. No current
// row gives an empty record and opens nothing. The picture is path and thumb joined as they are,
// with no separator added.
void IndexView::openPersonConversation(const QVariantMap& r, const QString& from)
{
    if (r.isEmpty())
        return;
    lastState = from;
    openChatMessage(r.value(QStringLiteral("account_id")).toString(),
                    r.value(QStringLiteral("account_service_name")).toString(),
                    r.value(QStringLiteral("full_name")).toString(), false,
                    r.value(QStringLiteral("path")).toString() +
                        r.value(QStringLiteral("thumb")).toString());
}

void IndexView::onGroupChatClicked()
{
    const QVariantMap r = listGroup->record(grouplist->currentIndex().row());
    if (r.isEmpty())
        return;
    lastState = groupListState;
    openChatMessage(r.value(QStringLiteral("group_id")).toString(),
                    r.value(QStringLiteral("account_service_name")).toString(),
                    r.value(QStringLiteral("group_title")).toString(), true, QString());
}

// Opens a conversation with a person or a group: its unread count is reset in the table, the
// previous view is removed and a new one takes its place.
void IndexView::openChatMessage(const QString& id, const QString& address, const QString& name,
                                bool isGroup, const QString& picture)
{
    if (isGroup) {
        GroupProxy group;
        if (group.selectByGroupID(id)) {
            group.count_unread = 0;
            group.save();
        }
    } else {
        FriendProxy friendRow;
        // A group member who is not a friend may have no row here; the conversation then opens
        // without a count to reset.
        if (friendRow.selectFriendFromAccountID(id)) {
            friendRow.count_unread = 0;
            friendRow.save();
        }
    }
    // Called again at the end on purpose. With no conversation open yet, this call records and
    // signals the state but leaves the page; the second one, with m_opened set, raises it and
    // gives no further signal.
    setCurrentState(chatMessageState);
    // The holder keeps only the conversation opened last.
    const QList<chat::ChatMessage*> old =
        chatMessageViewContainer->findChildren<chat::ChatMessage*>(Qt::FindDirectChildrenOnly);
    // The container is searched instead of using m_opened, because a tab change drops that pointer
    // without deleting the view. Hiding comes first, as deleteLater() would leave the old view
    // visible beside the new one for a moment.
    for (chat::ChatMessage* view : old) {
        view->hide();
        view->deleteLater();
    }
    auto* view = new chat::ChatMessage(connection(), chatMessageViewContainer);
    chatMessageViewContainer->layout()->addWidget(view);
    view->setChatRoomData(id, address, name, isGroup, picture);
    m_opened = view;
    setCurrentState(chatMessageState);
}

void IndexView::onChatItemImageClicked(const ChatMessageItem& item)
{
    // A click can arrive after the conversation was dropped, and is then ignored.
    if (m_opened)
        m_opened->mediaPlayer->toggle(item);
}

// Null until a conversation is opened, and again after a tab click or a reset.
chat::ChatMessage* IndexView::openedChatMessageView() const
{
    return m_opened;
}
