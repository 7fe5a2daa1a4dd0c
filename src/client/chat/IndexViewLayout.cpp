/*
 * Builds the widget tree of the chat panel and connects its controls. buildLayout first creates
 * the list models, then a column of tab bar, reminder and stacked pages, and files each page under
 * its state in m_statePages. The build methods make one page each, store the widgets that other
 * methods use later and return the page for the caller to place. The chat area and the reconnect
 * area share the same space, and the latter starts hidden.
 */
#include "client/chat/IndexView.h"

#include "client/chat/AddMemberListItemRenderer.h"
#include "client/chat/Chat.h"
#include "client/chat/ChatListModel.h"
#include "client/chat/ChatRoomHistoryItemRenderer.h"
#include "client/chat/ChatTabItemRenderer.h"
#include "client/chat/FriendlistItemRenderer.h"
#include "client/chat/FriendsearchListItemRenderer.h"
#include "client/chat/GrouplistItemRenderer.h"
#include "client/chat/MemberListItemRenderer.h"
#include "client/chat/RequirelistItemRenderer.h"
#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/skins/InivitationRadioButtonSkin.h"
#include "client/skins/Theme.h"
#include "client/account/ProfileView.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}

// Gives all lists of the panel the same behaviour. Pixel scrolling lets tall rows move smoothly
// instead of jumping by whole rows, Adjust lays the rows out again when the view changes width,
// and editing is off because rows change only through their models. Each caller attaches its own
// renderer afterwards.
QListView* newList(QWidget* parent, chat::ChatListModel* model, const QString& name)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    list->setFrameShape(QFrame::NoFrame);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setStyleSheet(chat::Chat::listStyle());
    return list;
}

QPushButton* pageButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::font(Theme::FONT_SMALL, true));
    // The placeholders are filled in order: %1 is the text colour, %2 the background and %3 the
    // border.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                                    " border-radius: 8px; padding: 8px 18px; }")
                         .arg(Theme::css(Theme::text()), Theme::css(Theme::surfaceRaised()),
                              Theme::css(Theme::border())));
    return b;
}

// Installs the layout on the page itself, so a widget may be passed only once: Qt refuses a second
// layout on a widget that already has one.
QVBoxLayout* column(QWidget* page)
{
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    return l;
}
} // namespace

// Expects publicChat to exist already, as it is placed here but not created. The order matters in
// itself too: the page builders hand the models to their views, and setInvitationChoice, called
// while a page is built, uses widgets of that page.
void IndexView::buildLayout()
{
    // The models belong to the panel and not to the views, so other methods can fill and search
    // them whichever page is showing.
    menuArray = new chat::ChatListModel(this);
    listFriend = new chat::ChatListModel(this);
    listGroup = new chat::ChatListModel(this);
    listRequire = new chat::ChatListModel(this);
    listFriendSearch = new chat::ChatListModel(this);
    listGroupMembers = new chat::ChatListModel(this);
    listAddMembers = new chat::ChatListModel(this);
    listChatRoom = new chat::ChatListModel(this);

    chatContainer = new QWidget(this);
    chatContainer->setObjectName(QStringLiteral("chatContainer"));
    auto* chatColumn = column(chatContainer);

    indexTab = newList(chatContainer, menuArray, QStringLiteral("indexTab"));
    // Turns the list into a single horizontal row of tabs. Without wrapping, tabs that do not fit
    // stay in that row instead of starting a second one below the fixed height.
    indexTab->setFlow(QListView::LeftToRight);
    indexTab->setWrapping(false);
    indexTab->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new chat::ChatTabItemRenderer(this))->attach(indexTab);
    indexTab->setFixedHeight(chat::ChatTabItemRenderer::rowHeight());
    connect(indexTab, &QListView::clicked, this, [this] { onTAbClicked(); });
    chatColumn->addWidget(indexTab);

    reminder = new ReminderView(chatContainer);
    reminder->setObjectName(QStringLiteral("reminder"));
    chatColumn->addWidget(reminder);

    auto* pages = new QWidget(chatContainer);
    m_pages = new QStackedLayout(pages);
    // Stretch 1 gives the pages all height that the tab bar and the reminder leave.
    chatColumn->addWidget(pages, 1);

    m_pages->addWidget(publicChat);
    m_statePages.insert(publicChatState, publicChat);
    m_statePages.insert(friendListState, buildFriendPage());
    m_statePages.insert(groupListState, buildGroupPage());
    m_statePages.insert(invitationState, buildInvitationPage());
    m_statePages.insert(chatListState, buildChatRoomPage());
    // Starts with an empty column layout, ready to take in a conversation view, and is filed under
    // chatMessageState like the other pages.
    chatMessageViewContainer = new QWidget(this);
    chatMessageViewContainer->setObjectName(QStringLiteral("chatMessageViewContainer"));
    column(chatMessageViewContainer);
    m_statePages.insert(chatMessageState, chatMessageViewContainer);
    // std::as_const keeps the loop from detaching the Qt container. The pages come in the
    // container's own order, so look a page up by its state and do not count on a fixed index in
    // the stack.
    for (QWidget* page : std::as_const(m_statePages))
        m_pages->addWidget(page);

    // The member lists live on the group pages, which take them into their layouts.
    memberlist = newList(this, listGroupMembers, QStringLiteral("memberlist"));
    (new chat::MemberListItemRenderer(this, memberlist))->attach(memberlist);
    // Until a group page takes it into a layout, this list is a loose child of the panel and would
    // be drawn over the panel's corner if it were not hidden. The same holds for memberAddList.
    memberlist->hide();
    memberAddList = newList(this, listAddMembers, QStringLiteral("memberAddList"));
    // Each click toggles one row and leaves the others selected, so several people can be picked
    // for a group without a modifier key.
    memberAddList->setSelectionMode(QAbstractItemView::MultiSelection);
    (new chat::AddMemberListItemRenderer(this, memberAddList))->attach(memberAddList);
    memberAddList->hide();

    // Both areas have stretch 1, but a hidden widget takes no room in a layout, so the visible one
    // gets the whole space. Showing both at once would split it in half.
    content()->addWidget(chatContainer, 1);
    content()->addWidget(buildReconnectArea(), 1);
    fillPanel(this);
}

// The page is first parented to the panel so that it has an owner from the start; adding it to the
// stacked layout in buildLayout moves it under the pages widget. The other page builders work the
// same way.
QWidget* IndexView::buildFriendPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("friendListPage"));
    friendlist = newList(page, listFriend, QStringLiteral("friendlist"));
    (new chat::FriendlistItemRenderer(this, friendlist))->attach(friendlist);
    column(page)->addWidget(friendlist, 1);
    return page;
}

QWidget* IndexView::buildGroupPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("groupListPage"));
    auto* l = column(page);
    btnCreateGroup = pageButton(tr_("creategroup"), page);
    btnCreateGroup->setObjectName(QStringLiteral("btnCreateGroup"));
    connect(btnCreateGroup, &QPushButton::clicked, this,
            [this] { callGroupOperation("onCreateGroupClicked"); });
    l->addWidget(btnCreateGroup, 0, Qt::AlignLeft);
    grouplist = newList(page, listGroup, QStringLiteral("grouplist"));
    (new chat::GrouplistItemRenderer(this, grouplist))->attach(grouplist);
    l->addWidget(grouplist, 1);
    return page;
}

QWidget* IndexView::buildChatRoomPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("chatListPage"));
    chatlist = newList(page, listChatRoom, QStringLiteral("chatlist"));
    (new chat::ChatRoomHistoryItemRenderer(this, chatlist))->attach(chatlist);
    // The handler ignores the clicked index, because onChatRoomClicked reads the current row of
    // chatlist itself.
    connect(chatlist, &QListView::clicked, this, [this] { onChatRoomClicked(); });
    column(page)->addWidget(chatlist, 1);
    return page;
}

// Stacks the choice buttons, the request list, the search field and the result list in one column.
// All of them exist from the start, and setInvitationChoice only shows or hides the parts that
// belong to the chosen view.
QWidget* IndexView::buildInvitationPage()
{
    invitationTab = new QWidget(this);
    invitationTab->setObjectName(QStringLiteral("invitationTab"));
    auto* l = column(invitationTab);

    auto* choices = new QWidget(invitationTab);
    auto* cl = new QHBoxLayout(choices);
    cl->setContentsMargins(8, 0, 8, 0);
    invitationRadioGroup = new QButtonGroup(invitationTab);
    const char* captions[] = {"invitationrequests", "searchfriends"};
    // The loop index serves as caption index and as button id, so the order of captions must match
    // setInvitationChoice: 0 for requests, 1 for the search.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(tr_(captions[i]), choices);
        b->setProperty("fontSize", Theme::FONT_SMALL);
        b->setMinimumHeight(52);
        new InivitationRadioButtonSkin(b);
        invitationRadioGroup->addButton(b, i);
        cl->addWidget(b, 1);
    }
    invitationRadioGroup->button(0)->setChecked(true);
    // idClicked is emitted for clicks by the user and not for setChecked, so the handler can check
    // the button again without a loop.
    connect(invitationRadioGroup, &QButtonGroup::idClicked, this,
            [this](int id) { setInvitationChoice(id); });
    l->addWidget(choices);

    requireList = newList(invitationTab, listRequire, QStringLiteral("requireList"));
    (new chat::RequirelistItemRenderer(this, requireList))->attach(requireList);
    l->addWidget(requireList, 1);

    textFrame = new QFrame(invitationTab);
    textFrame->setObjectName(QStringLiteral("textFrame"));
    auto* tl = new QHBoxLayout(textFrame);
    tl->setContentsMargins(8, 0, 8, 0);
    textInput_username = new TextBox(textFrame);
    textInput_username->setObjectName(QStringLiteral("textInput_username"));
    textInput_username->setPrompt(tr_("searchfriends"));
    tl->addWidget(textInput_username, 1);
    btnSearch = pageButton(tr_("search"), textFrame);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    connect(btnSearch, &QPushButton::clicked, this, [this] { inviteByUsername(); });
    tl->addWidget(btnSearch);
    // Connected in every setup, since onSearchFieldTapped itself returns when there is no
    // on-screen keyboard. With one, the search starts from the keyboard's commit, and the test in
    // the Enter handler below prevents a second search for the same input.
    connect(textInput_username, &TextBox::tapped, this, [this] { onSearchFieldTapped(); });
    // Off devices the field's own Enter searches, as the keyboard's enter key does on devices.
    KeyboardTarget::onEnter(textInput_username, this, [this](const QString&) {
        if (!MainController::isVirtualKeyboard)
            inviteByUsername();
    });
    l->addWidget(textFrame);

    friendaddList = newList(invitationTab, listFriendSearch, QStringLiteral("friendaddList"));
    (new chat::FriendsearchListItemRenderer(this, friendaddList))->attach(friendaddList);
    l->addWidget(friendaddList, 1);
    // Has to come last: it shows and hides requireList, friendaddList and textFrame, which must
    // all exist by now.
    setInvitationChoice(0);
    return invitationTab;
}

// Builds what is shown in place of the chat area: a message with the profile view beneath it,
// which takes the remaining height. It stays hidden until other code shows it.
QWidget* IndexView::buildReconnectArea()
{
    reconnectContainer = new QWidget(this);
    reconnectContainer->setObjectName(QStringLiteral("reconnectContainer"));
    auto* l = column(reconnectContainer);
    reconnect_message = new QLabel(reconnectContainer);
    reconnect_message->setObjectName(QStringLiteral("reconnect_message"));
    // Keeps Qt from guessing the format, so a message that contains tags appears literally and is
    // not rendered as rich text.
    reconnect_message->setTextFormat(Qt::PlainText);
    reconnect_message->setWordWrap(true);
    reconnect_message->setAlignment(Qt::AlignCenter);
    reconnect_message->setFont(Theme::font(Theme::FONT_BODY));
    reconnect_message->setStyleSheet(
        QStringLiteral("color: %1; padding: 12px;").arg(Theme::css(Theme::textMuted())));
    reconnect_message->setText(tr_("pleaselogin"));
    l->addWidget(reconnect_message);
    profileView = new ProfileView(reconnectContainer);
    profileView->setObjectName(QStringLiteral("profileView"));
    l->addWidget(profileView, 1);
    reconnectContainer->hide();
    return reconnectContainer;
}
