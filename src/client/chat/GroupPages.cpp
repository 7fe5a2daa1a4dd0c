/*
 * Builds the three group pages, stacks them in one layout and switches between them by state name.
 * Button clicks either ask the panel for another state or start one of the group operations; the
 * panel in turn calls showPage(), which records the state and raises its page. The member and
 * invite lists show listGroupMembers and listAddMembers through their models. Row numbers from the
 * views index straight into those two lists, so a changed list has to be pushed to its model with
 * the matching redraw method.
 */
#include "client/chat/GroupPages.h"

#include "client/chat/AddMemberListItemRenderer.h"
#include "client/chat/Chat.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/GroupPanel.h"
#include "client/chat/MemberListItemRenderer.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace chat {

namespace {
QString caption(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}

// Builds a button in the pages' common style; accent swaps the raised surface colour for the
// accent colour and marks a page's main action (save, invite).
QPushButton* pageButton(const char* key, QWidget* parent, bool accent = false)
{
    auto* b = new QPushButton(caption(key), parent);
    b->setFont(Theme::font(Theme::FONT_SMALL, true));
    b->setMinimumHeight(48);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                                    " border-radius: 8px; padding: 6px 14px; }")
                         .arg(Theme::css(Theme::text()),
                              Theme::css(accent ? Theme::accent() : Theme::surfaceRaised()),
                              Theme::css(Theme::border())));
    return b;
}

QLabel* fieldLabel(const char* key, QWidget* parent)
{
    auto* l = new QLabel(caption(key), parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Theme::font(Theme::FONT_SMALL));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::textMuted())));
    return l;
}

// The panel's list, or one of the pages' own drawn by the same row (without a panel to act).
template <class Row>
QListView* pageList(QListView* given, QWidget* parent)
{
    // Reparenting hides a widget in Qt, so the panel's list needs the show() to appear in its new
    // page. It keeps the model it came with.
    if (given) {
        given->setParent(parent);
        given->show();
        return given;
    }
    auto* v = new QListView(parent);
    // The view is the model's parent, so the model is destroyed with it.
    v->setModel(new ChatListModel(v));
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setResizeMode(QListView::Adjust);
    v->setFrameShape(QFrame::NoFrame);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setStyleSheet(Chat::listStyle());
    (new Row(nullptr, v))->attach(v);
    return v;
}
} // namespace

// The panel must be set and ready to hand out its lists here, because the page builders ask for
// them during construction. The stack comes first, as each builder adds its page to it.
GroupPages::GroupPages(GroupPanel* panel, QWidget* parent) : QWidget(parent), m_panel(panel)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    buildForm();
    buildMemberPage();
    buildInvitePage();
}

GroupPages::~GroupPages() = default;

// One form serves both creating a group and editing it. Its invite and members buttons are built
// once and then shown or hidden by showPage().
void GroupPages::buildForm()
{
    m_form = new QWidget(this);
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    formTitle = new QLabel(m_form);
    formTitle->setTextFormat(Qt::PlainText);
    formTitle->setFont(Theme::font(Theme::FONT_BODY, true));
    formTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::text())));
    column->addWidget(formTitle);
    column->addWidget(fieldLabel("grouptitle", m_form));
    group_title = new TextBox(m_form);
    group_title->setObjectName(QStringLiteral("group_title"));
    column->addWidget(group_title);
    column->addWidget(fieldLabel("groupdescription", m_form));
    group_desc = new TextBox(m_form);
    group_desc->setObjectName(QStringLiteral("group_desc"));
    column->addWidget(group_desc);
    // The client's own keyboard on devices (the controller does nothing elsewhere).
    for (TextBox* field : {group_title, group_desc})
        connect(field, &TextBox::tapped, this, [field] { MainController::hostKeyboard(field); });
    auto* pages = new QHBoxLayout;
    btnInvite = pageButton("invitemembers", m_form);
    btnMembers = pageButton("groupmembers", m_form);
    pages->addWidget(btnInvite);
    pages->addWidget(btnMembers);
    column->addLayout(pages);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    btnFormBack = pageButton("back", m_form);
    btnConfirm = pageButton("save", m_form, true);
    row->addWidget(btnFormBack);
    row->addStretch(1);
    row->addWidget(btnConfirm);
    column->addLayout(row);
    m_stack->addWidget(m_form);
    // Save goes through onConfirmClicked() rather than straight to an operation, since its meaning
    // depends on the state the form is shown for.
    connect(btnConfirm, &QPushButton::clicked, this, &GroupPages::onConfirmClicked);
    connect(btnFormBack, &QPushButton::clicked, this, &GroupPages::onBackClicked);
    connect(btnInvite, &QPushButton::clicked, this, &GroupPages::showInvitePage);
    connect(btnMembers, &QPushButton::clicked, this, &GroupPages::showMemberList);
}

void GroupPages::buildMemberPage()
{
    m_memberPage = new QWidget(this);
    auto* column = new QVBoxLayout(m_memberPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fieldLabel("groupmembers", m_memberPage));
    memberlist = pageList<MemberListItemRenderer>(m_panel->memberListView(), m_memberPage);
    memberlist->setObjectName(QStringLiteral("memberlist"));
    column->addWidget(memberlist, 1);
    btnMembersBack = pageButton("back", m_memberPage);
    column->addWidget(btnMembersBack, 0, Qt::AlignLeft);
    m_stack->addWidget(m_memberPage);
    // Back leads to the group's home, not to lastState(), which is where the form's own back
    // button goes.
    connect(btnMembersBack, &QPushButton::clicked, this,
            [this] { m_panel->setGroupState(groupHomeState); });
}

void GroupPages::buildInvitePage()
{
    m_invitePage = new QWidget(this);
    auto* column = new QVBoxLayout(m_invitePage);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fieldLabel("invitemembers", m_invitePage));
    memberAddList = pageList<AddMemberListItemRenderer>(m_panel->addMemberListView(), m_invitePage);
    memberAddList->setObjectName(QStringLiteral("memberAddList"));
    // With MultiSelection each click toggles a row without a modifier key, so several friends can
    // be gathered for one invitation.
    memberAddList->setSelectionMode(QAbstractItemView::MultiSelection);
    column->addWidget(memberAddList, 1);
    auto* row = new QHBoxLayout;
    btnInviteBack = pageButton("back", m_invitePage);
    btnAddMembers = pageButton("invite", m_invitePage, true);
    row->addWidget(btnInviteBack);
    row->addStretch(1);
    row->addWidget(btnAddMembers);
    column->addLayout(row);
    m_stack->addWidget(m_invitePage);
    connect(btnAddMembers, &QPushButton::clicked, this, &GroupPages::onBtnAddMembersClicked);
    // The invite page is also reached right after a creation. Going back then lands on the group's
    // home, where save updates the group instead of creating it again.
    connect(btnInviteBack, &QPushButton::clicked, this,
            [this] { m_panel->setGroupState(groupHomeState); });
}

// The list and conversation states, groupList and chatMessage, belong to the panel and give null
// here.
QWidget* GroupPages::page(const QString& state) const
{
    if (state == creategroupState || state == groupHomeState)
        return m_form;
    if (state == memberListState)
        return m_memberPage;
    if (state == invitememberState)
        return m_invitePage;
    return nullptr;
}

void GroupPages::showPage(const QString& state)
{
    // A state without a page changes nothing, so m_state stays the state of the page shown last
    // and the save button keeps its meaning.
    QWidget* p = page(state);
    if (!p)
        return;
    m_state = state;
    const bool home = state == groupHomeState;
    // The form is the group's home only for a group that exists.
    formTitle->setText(caption(home ? "grouphome" : "creategroup"));
    btnInvite->setVisible(home);
    btnMembers->setVisible(home);
    m_stack->setCurrentWidget(p);
}

// Outside the two form states a confirm does nothing.
void GroupPages::onConfirmClicked()
{
    if (m_state == creategroupState)
        onGroupCreateClicked();
    else if (m_state == groupHomeState)
        onGroupUpdateClicked();
}

// The target is whatever the opener stored before entering the form; onCreateGroupClicked(), for
// one, stores the group list.
void GroupPages::onBackClicked()
{
    m_panel->setGroupState(m_panel->lastState());
}

// A friend's row opens the conversation, another member's row offers friendship. Rows outside the
// list are ignored, such as the -1 of an invalid index.
void GroupPages::onMemberClicked(int row)
{
    if (row < 0 || row >= listGroupMembers.size())
        return;
    const QVariantMap member = listGroupMembers.at(row);
    if (MemberListItemRenderer::isFriend(member))
        m_panel->openMemberConversation(member);
    else
        m_panel->askMemberFriendship(member);
}

// Replaces the selection. The plain Select flag adds to what is chosen, so rows 0 and 2 both stay
// selected; a clearing flag would leave just row 2.
void GroupPages::selectAddMembers(const QList<int>& rows)
{
    memberAddList->clearSelection();
    for (int r : rows)
        memberAddList->selectionModel()->select(addModel()->index(r, 0), QItemSelectionModel::Select);
}

// The cast is unchecked: a list handed in by the panel must carry a ChatListModel, as the pages'
// own lists do.
ChatListModel* GroupPages::memberModel() const
{
    return static_cast<ChatListModel*>(memberlist->model());
}

ChatListModel* GroupPages::addModel() const
{
    return static_cast<ChatListModel*>(memberAddList->model());
}

// Call this after each change to listGroupMembers, or onMemberClicked() would look up a different
// member than the one drawn in that row.
void GroupPages::redrawMembers()
{
    memberModel()->setRecords(listGroupMembers);
}

// The same holds for the invite list, whose selected rows are turned into account ids through
// listAddMembers.
void GroupPages::redrawAddMembers()
{
    addModel()->setRecords(listAddMembers);
}

} // namespace chat
