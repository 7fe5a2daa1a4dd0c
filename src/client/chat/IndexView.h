#pragma once

#include "client/components/PanelFrame.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class ChatMessageEvent;
struct ChatMessageItem;
class ConnectionManager;
class MorikConnectionEvent;
class MorikLoginEvent;
class MorikPresenceEvent;
class ProfileView;
class QJsonObject;
class QButtonGroup;
class QFrame;
class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;
class ReminderView;
class TextBox;

namespace chat {
class Chat;
class ChatDialogHost;
class ChatListModel;
class ChatMessage;
}

// The chat panel beside the player: under a row of tabs, the public chat of the channel or
// one page of the social chat (friends, groups, invitations, a conversation, the group
// pages). It decides what may be shown, prepares the chat database, fetches the lists,
// connects, reacts to what the connection reports and keeps the unread counts.
class IndexView : public PanelFrame
{
    Q_OBJECT
public:
    // The panel's view states.
    static inline const QString publicChatState = QStringLiteral("publicChat");
    static inline const QString friendListState = QStringLiteral("friendList");
    static inline const QString groupListState = QStringLiteral("groupList");
    static inline const QString invitationState = QStringLiteral("invitation");
    static inline const QString chatMessageState = QStringLiteral("chatMessage");
    static inline const QString creategroupState = QStringLiteral("creategroup");
    static inline const QString groupHomeState = QStringLiteral("groupHome");
    static inline const QString memberListState = QStringLiteral("memberList");
    static inline const QString invitememberState = QStringLiteral("invitemember");
    static inline const QString chatListState = QStringLiteral("chatList");

    // The number of tabs, for the tab row's layout.
    static inline int len_menu = 0;

    explicit IndexView(QWidget* parent = nullptr);
    ~IndexView() override;

    // --- Life cycle and what may be shown (IndexView.cpp) ---
    // Builds the tabs, then refreshes.
    void initializeChatComponent();
    void tabMenu();
    // True when the chat can be used; shows the chat area or the reconnect area.
    bool checkUserLoggedIn();
    // Shows the stored lists at once, fetches them, and reconnects the social chat.
    void reFreshChatView();
    void forceReconnect() { reFreshChatView(); }
    // Sign-in notices from the user menu.
    void onCustomerLoggedIn() { forceReconnect(); }
    void onCustomerLoggedInFailed(const QString& text);
    void onCustomerLoggedOut();
    // Wipes the social chat of the customer who signed out; false when the database could
    // not be emptied (the panel then says so).
    bool flushAll();
    void resetView();
    void resetPublicChat();
    // Drops the unsent messages and the early events, disconnects from the chat server and
    // marks the chat account as not logged in.
    void closeConnection();
    // The notice line: an empty text clears it; any other stays until replaced.
    void setWarningMessage(const QString& text = QString());
    // A notice that clears itself after seconds.
    void showNotice(const QString& text, int seconds);

    // Stop and restart the public chat's polling, when the public chat exists.
    void stopPublicChat();
    void startPublicChat();
    // The chat toggle was tapped: the public chat of the last viewed channel starts.
    void chatEnable();

    // --- Tabs and states (IndexView.cpp) ---
    // Applies the selected tab: its page, the lists reloaded, the public chat's timer.
    void onTAbClicked();
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    // Hosts a page for a state (the group pages give theirs); the panel keeps it.
    void setStatePage(const QString& state, QWidget* page);
    QWidget* statePage(const QString& state) const;
    // The page the group form's back control returns to.
    QString lastState;

    // --- Conversations (IndexView.cpp) ---
    void onFriendlistClicked();
    void onMemberlistClicked();
    void onGroupChatClicked();
    // The play mark of a voice-note or video row of the open conversation: plays its media,
    // or stops it when it is playing.
    void onChatItemImageClicked(const ChatMessageItem& item);
    void openChatMessage(const QString& accountOrGroupId, const QString& address,
                         const QString& name, bool isGroup = false, const QString& picture = {});
    chat::ChatMessage* openedChatMessageView() const;
    // The conversation with the person of a friend or member record; from is the list's
    // state, the back target.
    void openPersonConversation(const QVariantMap& record, const QString& from);
    // The own chat account id, empty when no chat account is stored.
    QString ownAccountId() const;

    // --- Connection events (IndexViewEvents.cpp) ---
    void onMorikConnecting(const MorikConnectionEvent& event);
    void onMorikConnected(const MorikConnectionEvent& event);
    void onMorikLoggedIn(const MorikLoginEvent& event);
    void onNewInvitation(const MorikPresenceEvent& event);
    void onGroupInvitation(const MorikPresenceEvent& event);
    void onNewMessage(const ChatMessageEvent& event);
    // Whether events must wait: a list fetch of this refresh has not ended yet.
    bool isEarly() const;
    // Hands the queued events to their handlers once both fetches have ended.
    void replayEarlyEvents();
    // The connection the panel listens to (the shared one unless a test gives another).
    ConnectionManager* connection() const;
    void setConnectionManager(ConnectionManager* manager);

    // --- Lists from the table (IndexViewLists.cpp) ---
    void reloadFriendList();
    void reloadGroupList();
    void reloadRequireList();
    // The chat-room history (state chatList) from the ChatRooms table, in table order.
    void reloadChatRoomList();
    // A history entry chosen: its room's conversation, returning to the history.
    void onChatRoomClicked();

    // --- Friends and invitations (IndexViewFriends.cpp, IndexViewInvitations.cpp) ---
    void fetchFriendList();
    void fetchFriendProfile(const QString& accountID);
    void onFriendRemoveClicked();
    void inviteByUsername();
    void inviteFriend(const QVariantMap& record);
    void updateFriendSearchList(const QVariantMap& record, const QString& status = QStringLiteral("0"));
    void onAcceptFriendRequest() { replyFriendInvitation(QStringLiteral("accept")); }
    void onRejectFriendRequest() { replyFriendInvitation(QStringLiteral("reject")); }
    void replyFriendInvitation(const QString& response);
    void replyGroupInvitation(const QString& response);
    // The invitations page's choice: 0 the received invitations, else the search.
    void setInvitationChoice(int choice);
    int invitationChoice() const;

    // --- Group list and the group pages' seam (IndexViewLists.cpp) ---
    void fetchGroupList();
    // The object that carries out the group operations the lists call, by slot name:
    // "onGroupHomeClicked(QVariantMap group)", "onLeaveGroupClicked(QVariantMap group)",
    // "onCreateGroupClicked()", "fetchGroupMembers(QString groupId)". Its pages are hosted
    // with setStatePage; currentStateChanged tells which one is entered.
    void setGroupPages(QObject* pages);
    QObject* groupPages() const { return m_groupPages; }
    // False when no group pages are there or they lack the operation.
    bool callGroupOperation(const char* name, const QVariant& argument = QVariant());
    // The selected row of the group list (empty when none).
    QVariantMap selectedGroupRow() const;

    // Parts of the panel driven by name.
    QWidget* chatContainer;
    QWidget* reconnectContainer;
    QLabel* reconnect_message;
    ProfileView* profileView = nullptr;
    ReminderView* reminder;
    QListView* indexTab;
    chat::ChatListModel* menuArray;
    // The public chat (the page of state publicChat) and its poll timer.
    chat::Chat* publicChat;
    QTimer* publicChatTimer() const;
    QWidget* chatMessageViewContainer;

    QListView* friendlist;
    QListView* grouplist;
    QListView* requireList;
    QListView* friendaddList;
    QListView* memberlist;
    QListView* memberAddList;
    QListView* chatlist;
    chat::ChatListModel* listFriend;
    chat::ChatListModel* listGroup;
    chat::ChatListModel* listRequire;
    chat::ChatListModel* listFriendSearch;
    chat::ChatListModel* listGroupMembers;
    chat::ChatListModel* listAddMembers;
    chat::ChatListModel* listChatRoom;
    QVariantMap selectedGroup;

    QWidget* invitationTab;
    QButtonGroup* invitationRadioGroup;
    QFrame* textFrame;
    TextBox* textInput_username;
    QPushButton* btnSearch;
    QPushButton* btnCreateGroup;

    bool hasFetchFriendList = false;
    bool hasFetchGroupList = false;
    int countRetryFecthFriendList = 0;
    int countRetryFecthGroupList = 0;
    // An early group invitation or message, kept in order of arrival.
    struct EarlyEvent
    {
        std::shared_ptr<MorikPresenceEvent> invitation;
        std::shared_ptr<ChatMessageEvent> message;
    };
    QList<EarlyEvent> offlineMsg;

    bool isLoggedIn = false;
    QStringList unsentMessages;

    // Lets a panel's content take all of its height.
    static void fillPanel(PanelFrame* panel);

Q_SIGNALS:
    void currentStateChanged(const QString& state);

public:
    // --- Chat dialogs (IndexViewGroups.cpp) ---
    // The panel's one progress pop-up and one alert, made on first use over the root
    // container; these four operations are the only way the chat opens and closes them.
    chat::ChatDialogHost* dialogs();
    void openProgressDialog(const std::optional<QString>& message = std::nullopt,
                            bool indeterminate = true);
    void closeProgressDialog();
    void openAlertDialog(const QString& message, bool btnYesVisible = false,
                         std::function<void()> onYesClicked = {});
    void closeAlertDialog();
    // --- end of chat dialogs ---

    // --- Group pages (IndexViewGroups.cpp) ---
    // Makes the group pages, gives them to the panel and hosts them for their four states.
    void attachGroupPages();
    // A group conversation's title: the group's home page, returning to the conversation.
    void openGroupHomeFromConversation(const QString& groupId);
    // --- end of group pages ---

private:
    // --- Chat dialogs (IndexViewGroups.cpp) ---
    QPointer<chat::ChatDialogHost> m_dialogs;
    // --- end of chat dialogs ---

    // Layout (IndexViewLayout.cpp)
    void buildLayout();
    QWidget* buildFriendPage();
    QWidget* buildGroupPage();
    QWidget* buildInvitationPage();
    QWidget* buildChatRoomPage();
    QWidget* buildReconnectArea();
    void listenToLoginForm();

    // The public chat polls only while it is what the viewer sees.
    bool publicChatOnScreen() const;
    void openDatabase();
    void listenToConnection();
    void stopListeningToConnection();
    // Shows "pleasewait" and gives the own id, or clears the notice and gives none.
    std::optional<QString> beginUserRequest();
    void ask(const QString& question, std::function<void()> onYes);
    // Answers the selected invitation; onOk runs with an "OK" answer, after which the
    // invitation is deleted; any other answer keeps it and says so.
    void replyInvitation(const QString& endpoint, const QString& invitationId,
                         const QVariantMap& fields, std::function<void(const QJsonObject&)> onOk);
    // The search field with the client's own keyboard.
    void onSearchFieldTapped();
    // The fetch answers of an earlier refresh are dropped.
    bool fetchesEnded() const;
    void sendFriendListFetch();
    void sendGroupListFetch();
    void onFriendListAnswer(const QByteArray& body);
    void onGroupListAnswer(const QByteArray& body);

    QStackedLayout* m_pages;
    QHash<QString, QWidget*> m_statePages;
    QPointer<chat::ChatMessage> m_opened;
    QPointer<ConnectionManager> m_connection;
    QPointer<QObject> m_groupPages;
    QString m_state = publicChatState;
    QTimer m_resend;
    quint64 m_refresh = 0;       // the current refresh; answers of earlier ones are dropped
    quint64 m_searchSeq = 0;     // the latest search
    bool m_listening = false;
    int m_invitationTabHeight = -1;
};
