#include "client/chat/GroupPages.h"

#include "client/chat/Chat.h"
#include "client/chat/GroupPanel.h"
#include "client/components/TextBox.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace chat {

namespace {
QString caption(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}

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

QListView* pageList(QStandardItemModel* model, QWidget* parent)
{
    auto* v = new QListView(parent);
    v->setModel(model);
    v->setUniformItemSizes(true);
    v->setFont(Theme::font(Theme::FONT_BODY));
    v->setFrameShape(QFrame::NoFrame);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setStyleSheet(Chat::listStyle() +
                     QStringLiteral(" QListView::item { padding: 10px 6px; border-bottom: 1px solid %1; }"
                                    " QListView::item:selected { background: %2; }")
                         .arg(Theme::css(Theme::border()), Theme::css(Theme::accent().darker(150))));
    return v;
}
} // namespace

GroupPages::GroupPages(GroupPanel* panel, QWidget* parent)
    : QWidget(parent), m_panel(panel), m_memberModel(new QStandardItemModel(this)),
      m_addModel(new QStandardItemModel(this))
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    buildForm();
    buildMemberPage();
    buildInvitePage();
}

GroupPages::~GroupPages() = default;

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
    memberlist = pageList(m_memberModel, m_memberPage);
    memberlist->setObjectName(QStringLiteral("memberlist"));
    memberlist->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(memberlist, 1);
    btnMembersBack = pageButton("back", m_memberPage);
    column->addWidget(btnMembersBack, 0, Qt::AlignLeft);
    m_stack->addWidget(m_memberPage);
    connect(memberlist, &QListView::clicked, this,
            [this](const QModelIndex& index) { onMemberClicked(index.row()); });
    connect(btnMembersBack, &QPushButton::clicked, this,
            [this] { m_panel->setGroupState(groupHomeState); });
}

void GroupPages::buildInvitePage()
{
    m_invitePage = new QWidget(this);
    auto* column = new QVBoxLayout(m_invitePage);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fieldLabel("invitemembers", m_invitePage));
    memberAddList = pageList(m_addModel, m_invitePage);
    memberAddList->setObjectName(QStringLiteral("memberAddList"));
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
    connect(btnInviteBack, &QPushButton::clicked, this,
            [this] { m_panel->setGroupState(groupHomeState); });
}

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

void GroupPages::onConfirmClicked()
{
    if (m_state == creategroupState)
        onGroupCreateClicked();
    else if (m_state == groupHomeState)
        onGroupUpdateClicked();
}

void GroupPages::onBackClicked()
{
    m_panel->setGroupState(m_panel->lastState());
}

void GroupPages::onMemberClicked(int row)
{
    if (row < 0 || row >= listGroupMembers.size())
        return;
    const QVariantMap member = listGroupMembers.at(row);
    const QString friendFlag = member.value(QStringLiteral("already_friend")).toString();
    if (friendFlag == QLatin1String("true"))
        m_panel->openMemberConversation(member);
    else
        m_panel->askMemberFriendship(member);
}

void GroupPages::selectAddMembers(const QList<int>& rows)
{
    memberAddList->clearSelection();
    for (int r : rows)
        memberAddList->selectionModel()->select(m_addModel->index(r, 0), QItemSelectionModel::Select);
}

void GroupPages::redrawMembers()
{
    m_memberModel->clear();
    for (const QVariantMap& m : listGroupMembers) {
        auto* item = new QStandardItem(m.value(QStringLiteral("full_name")).toString());
        if (m.value(QStringLiteral("already_friend")).toString() != QLatin1String("true"))
            item->setForeground(Theme::textMuted());
        m_memberModel->appendRow(item);
    }
}

void GroupPages::redrawAddMembers()
{
    m_addModel->clear();
    for (const QVariantMap& f : listAddMembers)
        m_addModel->appendRow(new QStandardItem(f.value(QStringLiteral("full_name")).toString()));
}

} // namespace chat
