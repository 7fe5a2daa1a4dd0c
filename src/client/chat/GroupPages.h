#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class ConnectionManager;
class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;
class TextBox;

namespace chat {

class ChatListModel;
class GroupPanel;

// The chat panel's group pages and operations: the form that creates a group or, as the
// group's home, changes its title and description; the member list; the page that invites
// friends; leaving a group; and the member fetch. Requests go to the chat API ended by the
// own account id, each acted on only while it is the latest of its kind.
class GroupPages : public QWidget
{
    Q_OBJECT
public:
    static inline const QString groupListState = QStringLiteral("groupList");
    static inline const QString chatMessageState = QStringLiteral("chatMessage");
    static inline const QString creategroupState = QStringLiteral("creategroup");
    static inline const QString groupHomeState = QStringLiteral("groupHome");
    static inline const QString memberListState = QStringLiteral("memberList");
    static inline const QString invitememberState = QStringLiteral("invitemember");

    explicit GroupPages(GroupPanel* panel, QWidget* parent = nullptr);
    ~GroupPages() override;

    // The page of a state: the form for creategroup and groupHome, the member list, the
    // invite page; null for other states.
    QWidget* page(const QString& state) const;
    // The connection whose group rooms are joined and left (the shared one by default).
    void setConnectionManager(ConnectionManager* connection);
    // Shows the page of the state (the panel calls this when it enters one).
    void showPage(const QString& state);

    // The group pages' records (table rows as records).
    QVariantMap selectedGroup;
    QList<QVariantMap> listGroupMembers;
    QList<QVariantMap> listAddMembers;

    // Operations (GroupPagesRequests.cpp).
public Q_SLOTS:
    void onGroupHomeClicked(const QVariantMap& group);
    void fetchGroupMembers(const QString& groupId);
    void onCreateGroupClicked();
    void onGroupCreateClicked();
    void onGroupUpdateClicked();
    void onLeaveGroupClicked(const QVariantMap& group);
    void showMemberList();
    void showInvitePage();
    void onBtnAddMembersClicked();

public:
    // The form's confirm control: create in creategroup, update in groupHome.
    void onConfirmClicked();
    void onBackClicked();
    void onMemberClicked(int row);
    // Selects the invite list's rows (tests and the keyboard).
    void selectAddMembers(const QList<int>& rows);

    TextBox* group_title;
    TextBox* group_desc;
    QLabel* formTitle;
    QPushButton* btnConfirm;
    QPushButton* btnFormBack;
    QPushButton* btnInvite;
    QPushButton* btnMembers;
    QListView* memberlist;
    QPushButton* btnMembersBack;
    QListView* memberAddList;
    QPushButton* btnAddMembers;
    QPushButton* btnInviteBack;

private:
    void buildForm();
    void buildMemberPage();
    void buildInvitePage();
    void redrawMembers();
    void redrawAddMembers();
    // The group's stored members, ordered by name.
    QList<QVariantMap> storedMembers(const QString& groupId) const;
    ConnectionManager* connection() const;
    QString currentGroupId() const;

    GroupPanel* m_panel;
    QPointer<ConnectionManager> m_connection;
    QString m_state;
    QStackedLayout* m_stack;
    QWidget* m_form;
    QWidget* m_memberPage;
    QWidget* m_invitePage;
    ChatListModel* memberModel() const;
    ChatListModel* addModel() const;
    // The latest request of each kind; earlier answers are dropped.
    quint64 m_membersSeq = 0, m_createSeq = 0, m_updateSeq = 0, m_leaveSeq = 0, m_inviteSeq = 0;
};

} // namespace chat
