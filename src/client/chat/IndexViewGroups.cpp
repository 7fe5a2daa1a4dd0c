/*
 * Joins the chat panel to its group pages and to its dialogs. PanelGroups is the adapter through
 * which the pages read the panel's lists and ask it to change state, show notices or open
 * conversations. attachGroupPages builds the pages once and registers them for the four group
 * states, and openGroupHomeFromConversation relies on it before it opens a group. The dialog host
 * is created at the first use and shared by the panel and the pages.
 */
#include "client/chat/IndexView.h"

#include "chat/connection/ConnectionManager.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/proxy/local/GroupProxy.h"
#include "client/chat/ChatDialogHost.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/GroupPages.h"
#include "client/chat/GroupPanel.h"
#include "client/core/MainView.h"


namespace {

// The panel as its group pages see it.
class PanelGroups : public QObject, public chat::GroupPanel
{
public:
    // The panel is also the QObject parent, so this adapter is deleted with it and m_panel stays
    // valid for the adapter's life.
    explicit PanelGroups(IndexView* panel) : QObject(panel), m_panel(panel) {}

    QString ownAccountId() const override
    {
        // With no user present this returns an empty id instead of dereferencing a null pointer.
        const FriendModelPtr own = MorikUserManager::getInstance()->getMorikUser();
        return own ? FriendModel::text(own->account_id) : QString();
    }
    void setGroupState(const QString& state) override { m_panel->setCurrentState(state); }
    QString lastState() const override { return m_panel->lastState; }
    void setLastState(const QString& state) override { m_panel->lastState = state; }
    void groupNotice(const QString& text, int seconds) override
    {
        // Only a non-empty text with a positive time becomes a timed notice. A text with 0 seconds
        // goes to setWarningMessage, and so does an empty text whatever its time.
        if (seconds > 0 && !text.isEmpty())
            m_panel->showNotice(text, seconds);
        else
            m_panel->setWarningMessage(text);
    }
    QList<QVariantMap> friendRecords() const override { return m_panel->listFriend->records(); }
    QList<QVariantMap> groupRecords() const override { return m_panel->listGroup->records(); }
    void reloadGroups() override { m_panel->reloadGroupList(); }
    chat::ChatMessage* openedConversation() const override { return m_panel->openedChatMessageView(); }
    void openMemberConversation(const QVariantMap& m) override
    {
        // Set before the conversation opens, so that the member list is recorded as the state it
        // was opened from. The false below marks it as a conversation with one person, and path
        // and thumb are joined into one picture address.
        m_panel->lastState = IndexView::memberListState;
        m_panel->openChatMessage(m.value(QStringLiteral("account_id")).toString(),
                                 m.value(QStringLiteral("account_service_name")).toString(),
                                 m.value(QStringLiteral("full_name")).toString(), false,
                                 m.value(QStringLiteral("path")).toString() +
                                     m.value(QStringLiteral("thumb")).toString());
    }
    void askMemberFriendship(const QVariantMap& m) override { m_panel->inviteFriend(m); }
    chat::ChatDialogHost* groupDialogs() override { return m_panel->dialogs(); }
    QListView* memberListView() override { return m_panel->memberlist; }
    QListView* addMemberListView() override { return m_panel->memberAddList; }

private:
    IndexView* m_panel;
};

const QStringList& groupStates()
{
    static const QStringList states{IndexView::creategroupState, IndexView::groupHomeState,
                                    IndexView::memberListState, IndexView::invitememberState};
    return states;
}

} // namespace

// Creates the host on the first call and returns the same one afterwards. The close methods test
// m_dialogs directly, so closing when nothing was ever opened does not create a host.
chat::ChatDialogHost* IndexView::dialogs()
{
    if (!m_dialogs) {
        // Over the root container; a panel shown on its own (tests) uses its window.
        QWidget* root = MainView::existing() ? static_cast<QWidget*>(MainView::existing()) : window();
        m_dialogs = new chat::ChatDialogHost(root, this);
    }
    return m_dialogs;
}

void IndexView::openProgressDialog(const std::optional<QString>& message, bool indeterminate)
{
    dialogs()->openProgressDialog(message, indeterminate);
}

void IndexView::closeProgressDialog()
{
    if (m_dialogs)
        m_dialogs->closeProgressDialog();
}

void IndexView::openAlertDialog(const QString& message, bool btnYesVisible,
                                std::function<void()> onYesClicked)
{
    dialogs()->openAlertDialog(message, btnYesVisible, std::move(onYesClicked));
}

void IndexView::closeAlertDialog()
{
    if (m_dialogs)
        m_dialogs->closeAlertDialog();
}

// May be called repeatedly: once pages are set it returns at once, which also keeps the signals
// below from being connected twice. The connection manager is handed over before the pages are
// registered, so they have it before any state shows them.
void IndexView::attachGroupPages()
{
    if (groupPages())
        return;
    auto* pages = new chat::GroupPages(new PanelGroups(this), this);
    pages->setConnectionManager(connection());
    setGroupPages(pages);
    // One widget for the four states; it shows the page of the state entered.
    for (const QString& state : groupStates())
        setStatePage(state, pages);
    connect(this, &IndexView::currentStateChanged, pages, &chat::GroupPages::showPage);
    // Groups the list brought in are joined on the chat connection.
    connect(listGroup, &QAbstractItemModel::modelReset, pages, [this] { connection()->joinGroups(); });
}

void IndexView::openGroupHomeFromConversation(const QString& groupId)
{
    // Records the conversation as the state the group page was entered from; the pages can read it
    // through PanelGroups::lastState.
    lastState = chatMessageState;
    QVariantMap group = listGroup->record(listGroup->indexOf(QStringLiteral("group_id"), groupId));
    // The loaded list is asked first and the local table second, for a group that the list does
    // not hold. If neither knows the group, no page is opened.
    if (group.isEmpty()) {
        GroupProxy row;
        if (!row.selectByGroupID(groupId))
            return;
        // Builds a map from column name to value, so the pages receive a stored row in the same
        // form as a list record.
        for (const QString& name : row.getProperties())
            group.insert(name, row.fieldValue(name));
    }
    attachGroupPages();
    // groupPages() is a plain QObject, so the cast checks that it really is a GroupPages before
    // the call.
    if (auto* pages = qobject_cast<chat::GroupPages*>(groupPages()))
        pages->onGroupHomeClicked(group);
}
