/*
 * Shows one chat room and sends and receives its messages. setChatRoomData fills the room's fields
 * and loads the stored rows into the list model; incoming events for the room and messages sent
 * from the view are then appended to that model. Sending works on a Room, a copy of the room's
 * data, so the static deliver needs no live view. The address in account_service_name is the key
 * for history, events and sending, while accountOrGroup_id finds the friend or group row to stamp.
 * Taps on play marks go to the surrounding panel or the media player, and hiding the view stops
 * playback.
 */
#include "client/chat/ChatMessage.h"

#include "chat/connection/ConnectionManager.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/models/ChatMessageType.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "client/chat/Chat.h"
#include "client/chat/ChatMediaPlayer.h"
#include "client/chat/ChatMessageListItemRenderer.h"
#include "client/chat/IndexView.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "client/media/VideoSurface.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/Trace.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

namespace chat {

ChatMessage::ChatMessage(ConnectionManager* connection, QWidget* parent)
    : QFrame(parent), m_connection(connection ? connection : ConnectionManager::getInstance()),
      m_model(new ChatMessageListModel(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    txtGroupTitle = new QLabel(this);
    txtGroupTitle->setTextFormat(Qt::PlainText);
    txtGroupTitle->setFont(Theme::font(Theme::FONT_BODY, true));
    txtGroupTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::text())));
    // A QLabel has no clicked signal, so taps on the title are picked up in eventFilter.
    txtGroupTitle->installEventFilter(this);
    column->addWidget(txtGroupTitle);

    // The list, with the video that plays over its top.
    auto* listArea = new QWidget(this);
    auto* stack = new QGridLayout(listArea);
    stack->setContentsMargins(0, 0, 0, 0);
    chatList = new QListView(listArea);
    chatList->setModel(m_model);
    chatList->setItemDelegate(new ChatMessageListItemRenderer(chatList));
    chatList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    chatList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chatList->setSelectionMode(QAbstractItemView::NoSelection);
    chatList->setResizeMode(QListView::Adjust);
    chatList->setFrameShape(QFrame::NoFrame);
    chatList->setStyleSheet(Chat::listStyle());
    stack->addWidget(chatList, 0, 0);
    // The list's resizes reach eventFilter, which sizes the video by them.
    chatList->installEventFilter(this);
    videoSurface = new VideoSurface(listArea);
    videoSurface->setObjectName(QStringLiteral("videoSurface"));
    // The same grid cell as the list, so the surface lies over the rows instead of taking space
    // from them.
    stack->addWidget(videoSurface, 0, 0, Qt::AlignTop);
    column->addWidget(listArea, 1);
    connect(chatList->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatMessage::showOlderRows);

    textFrame = new QFrame(this);
    auto* row = new QHBoxLayout(textFrame);
    row->setContentsMargins(0, 0, 0, 0);
    textInput_txt = new TextBox(textFrame);
    textInput_txt->setObjectName(QStringLiteral("textInput_txt"));
    row->addWidget(textInput_txt, 1);
    btnSend = new QPushButton(LanguageManager::instance().getTranslation(QStringLiteral("send")), textFrame);
    btnSend->setFlat(true);
    btnSend->setFont(Theme::font(Theme::FONT_BODY, true));
    btnSend->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 12px; }")
                               .arg(Theme::css(Theme::accent())));
    row->addWidget(btnSend);
    btnAttach = new QPushButton(QStringLiteral("+"), textFrame);
    btnAttach->setObjectName(QStringLiteral("btnAttach"));
    btnAttach->setFlat(true);
    btnAttach->setFont(Theme::font(Theme::FONT_TITLE, true));
    btnAttach->setStyleSheet(btnSend->styleSheet());
    // Index 0 puts the button left of the text field. It is built after btnSend because it copies
    // that button's style sheet.
    row->insertWidget(0, btnAttach);
    column->addWidget(textFrame);

    // The attachment options take the input row's place.
    attachmentFrame = new QFrame(this);
    auto* options = new QHBoxLayout(attachmentFrame);
    options->setContentsMargins(0, 0, 0, 0);
    const auto option = [this, options](const char* key) {
        auto* b = new QPushButton(LanguageManager::instance().getTranslation(QLatin1String(key)), attachmentFrame);
        b->setFlat(true);
        b->setFont(Theme::font(Theme::FONT_SMALL, true));
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 8px;"
                                        " padding: 8px 10px; }")
                             .arg(Theme::css(Theme::text()), Theme::css(Theme::border())));
        options->addWidget(b);
        return b;
    };
    btnCamera = option("attachcamera");
    btnGallery = option("attachgallery");
    btnVoiceNote = option("voicenote");
    // The stretch pushes the close button, added after it, to the far end of the row.
    options->addStretch(1);
    btnCloseAttachment = option("close");
    column->addWidget(attachmentFrame);
    connect(btnAttach, &QPushButton::clicked, this, &ChatMessage::openAttachmentDialog);
    connect(btnCloseAttachment, &QPushButton::clicked, this, &ChatMessage::closeAttachmentDialog);
    connect(btnCamera, &QPushButton::clicked, this, &ChatMessage::pickPictureFromCamera);
    connect(btnGallery, &QPushButton::clicked, this, &ChatMessage::pickPictureFromGallery);
    connect(btnVoiceNote, &QPushButton::clicked, this, &ChatMessage::recordAudio);
    // The cast holds because this constructor set the delegate above; setting another type there
    // must change this line too.
    auto* renderer = static_cast<ChatMessageListItemRenderer*>(chatList->itemDelegate());
    connect(renderer, &ChatMessageListItemRenderer::itemImageClicked, this,
            &ChatMessage::onItemImageClicked);
    mediaPlayer = new ChatMediaPlayer(this);
    mediaPlayer->setVideoSurface(videoSurface);
    renderer->setPlayingCheck([this](const ChatMessageItem& item) { return mediaPlayer->isPlaying(item); });
    // A repaint is enough when playback starts or stops: the renderer asks isPlaying for each row
    // it draws, and the row sizes do not depend on the answer.
    connect(mediaPlayer, &ChatMediaPlayer::playingChanged, chatList->viewport(),
            qOverload<>(&QWidget::update));
    connect(mediaPlayer, &ChatMediaPlayer::failed, this, &ChatMessage::showAlert);
    applyState();

    connect(btnSend, &QPushButton::clicked, this, &ChatMessage::onBtnSendClickHanlder);
    // Off devices the field's own Enter sends, as the keyboard's send key does on devices.
    KeyboardTarget::onEnter(textInput_txt, this, [this](const QString&) { onBtnSendClickHanlder(); });
    connect(textInput_txt, &TextBox::tapped, this, &ChatMessage::virtualKeyboardDialog);
    // Listening ends with the view: a discarded conversation receives nothing.
    if (m_connection)
        m_connection->addEventListener(ChatMessageEvent::onNewMessage, this, &ChatMessage::onNewMessage);
}

ChatMessage::~ChatMessage()
{
    if (m_connection)
        m_connection->removeEventListener(ChatMessageEvent::onNewMessage, this, &ChatMessage::onNewMessage);
}

void ChatMessage::setChatRoomData(const QString& id, const QString& address, const QString& name,
                                  bool group, const QString& picture)
{
    accountOrGroup_id = id;
    account_service_name = address;
    account_name = name;
    isGroupChat = group;
    thumb = picture;
    // The renderer reads this flag to decide whether sender names are shown, which changes row
    // heights, so it is set before the rows are loaded.
    m_model->isGroupChat = group;
    txtGroupTitle->setText(name);
    // Must come before fetchChatHistory, which stamps each row with ownId(); otherwise the rows
    // would carry the previous user's id or none.
    userAccount = FriendModel::fromStored(UserActivity::getInstance()->getMorikUser());
    fetchChatHistory();
}

QString ChatMessage::ownId() const
{
    return userAccount ? FriendModel::text(userAccount->account_id) : QString();
}

void ChatMessage::fetchChatHistory()
{
    // Without an address nothing is read and the model keeps the rows it has.
    if (account_service_name.isEmpty())
        return;
    // Only what the rows show; the bodies are read as their rows come into view.
    const SqlQueryResult rows = SqlDataManager::instance()->doRawQuery(
        QStringLiteral("SELECT account_id, account_name, chat_message_body FROM ChatMessages"
                       " WHERE chat_room_id = ? ORDER BY id ASC"),
        {QVariant(account_service_name)});
    // The two lists run in parallel: bodies[n] is the body of items[n], so both must grow
    // together. A failed query hands the model two empty lists.
    QList<ChatMessageItem> items;
    QStringList bodies;
    if (rows.ok) {
        items.reserve(rows.rows.size());
        bodies.reserve(rows.rows.size());
        const QString own = ownId();
        for (const QVariantMap& row : rows.rows) {
            ChatMessageItem item;
            item.loggedin_account_id = own;
            item.account_id = row.value(QStringLiteral("account_id")).toString();
            item.account_name = row.value(QStringLiteral("account_name")).toString();
            items << item;
            bodies << row.value(QStringLiteral("chat_message_body")).toString();
        }
    }
    m_model->setStoredItems(std::move(items), std::move(bodies));
    scrollToBottom();
}

void ChatMessage::showOlderRows()
{
    QScrollBar* bar = chatList->verticalScrollBar();
    // Earlier rows are fetched within half a page of the top: with a page step of 600, once the
    // bar stands at 300 or less.
    if (!m_model->hasOlder() || bar->value() > bar->pageStep() / 2)
        return;
    // The rows in view stay where they are while earlier ones are put above them.
    const int fromBottom = bar->maximum() - bar->value();
    // The distance from the bottom is what stays fixed. With a maximum of 1000 and a value of 200
    // it is 800; if the new rows raise the maximum to 2500, the bar goes to 1700. The layout has
    // to run in between, since the maximum is read again afterwards.
    m_model->showOlder();
    chatList->doItemsLayout();
    bar->setValue(bar->maximum() - fromBottom);
}

void ChatMessage::onNewMessage(const ChatMessageEvent& event)
{
    // Only events for this view's address are shown. The second test keeps an event without a room
    // from matching a view that has none set. The message is only added to the list here; nothing
    // is written to the database.
    if (event.roomID != account_service_name || account_service_name.isEmpty())
        return;
    ChatMessageItem item;
    item.loggedin_account_id = ownId();
    item.account_id = event.accountID;
    item.account_name = event.accountName;
    item.chatMessageBody = event.chatMessageBody;
    m_model->append(item);
    scrollToBottom();
}

void ChatMessage::virtualKeyboardDialog()
{
    MainView* root = MainView::existing();
    MainController* c = root ? root->controller() : nullptr;
    if (!MainController::isVirtualKeyboard || !c)
        return;
    textFrame->hide();
    // The callbacks run later, when the view or the panel may be gone, so they hold guarded
    // pointers and test them first.
    const QPointer<ChatMessage> self(this);
    const QPointer<QWidget> panel(root->chatComponent);
    c->openKeyboard(
        textInput_txt, QStringLiteral("Done"),
        [self, panel](bool, const QString&) {
            if (!self)
                return;
            self->textFrame->show();
            // The panel takes its own height back and the list follows.
            if (panel && self->m_panelHeight >= 0) {
                // Lifts the height limits first, as resize() is bounded by a widget's minimum and
                // maximum.
                panel->setMinimumHeight(0);
                panel->setMaximumHeight(QWIDGETSIZE_MAX);
                panel->resize(panel->width(), self->m_panelHeight);
            }
            self->m_panelHeight = -1;
            self->scrollToBottom();
        },
        [self](const QString& text) {
            if (!self)
                return;
            self->sendMessage(ChatMessageType::TEXT, text);
            self->textInput_txt->setText(QString());
        },
        [self, panel, root] {
            if (!self || !panel)
                return;
            // The panel ends above the keyboard's keys, and the list is laid out again at once.
            const int keys = root->virtualKeyboard->keyboarContainer()->height();
            // Saved only the first time. If this callback runs again while the keyboard is open,
            // the panel is already shortened, and saving that height would lose the full one.
            if (self->m_panelHeight < 0)
                self->m_panelHeight = panel->height();
            // With a main view 800 high, keys of 300 and the panel starting at 100, the panel gets
            // 400. The lower bound of 0 covers a panel that starts below the top of the keys.
            panel->resize(panel->width(), qMax(0, root->height() - keys - panel->y()));
            if (panel->layout())
                panel->layout()->activate();
            if (self->layout())
                self->layout()->activate();
            self->scrollToBottom();
        });
}

void ChatMessage::onBtnSendClickHanlder()
{
    const QString text = textInput_txt->text();
    if (!text.isEmpty())
        sendMessage(ChatMessageType::TEXT, text);
}

ChatMessage::Room ChatMessage::room() const
{
    // A copy by value: a later setChatRoomData changes this view's fields but not a Room already
    // taken. The connection is a guarded pointer and becomes null when the manager is deleted.
    return {accountOrGroup_id, account_service_name, isGroupChat, userAccount, m_connection};
}

// The order is send, fill, store, stamp. A message that did not go out leaves no row, no stamp and
// an untouched *sent. The caller must pass a valid pointer in sent, and may use the item only when
// the result is true.
bool ChatMessage::deliver(const Room& room, const QString& type, const QString& text,
                          const QString& mediaId, double duration, ChatMessageItem* sent)
{
    // One id serves the body, the connection and the stored row, so the three can be matched.
    const QString id = ConnectionManager::generateMessageID();
    ChatMessageBodyModelPtr body;
    // Any type other than text and image takes the audio form, with the duration cut to whole
    // seconds: 7.9 becomes 7.
    if (type == ChatMessageType::TEXT)
        body = ChatMessageBodyModel::makeText(id, text);
    else if (type == ChatMessageType::IMAGE)
        body = ChatMessageBodyModel::makeImage(id, mediaId);
    else
        body = ChatMessageBodyModel::makeAudio(id, mediaId, qFloor(duration));
    // Set before toXML, so that the body is complete when it is turned into the text that is both
    // sent and stored.
    body->message_type = type;
    const QString xml = body->toXML();
    if (!room.connection || !room.connection->sendMessage(room.address, room.group, xml, id))
        return false;
    const QString ownId = room.user ? FriendModel::text(room.user->account_id) : QString();
    // Sender and logged-in account are the same here, because the user wrote the message. Both
    // stay empty when no user is loaded.
    sent->loggedin_account_id = ownId;
    sent->account_id = ownId;
    sent->account_name = room.user ? FriendModel::text(room.user->full_name) : QString();
    sent->chatMessageBody = body;

    ChatMessageProxy row;
    // The address, not the id: fetchChatHistory selects its rows by this column.
    row.chat_room_id = room.address;
    row.chat_message_id = id;
    row.chat_type = type;
    row.chat_message_body = xml;
    row.account_id = sent->account_id;
    row.account_name = sent->account_name;
    row.timestamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const SqlQueryResult saved = row.save();
    // The message is already out at this point, so a failed save is only logged and the result
    // stays true; a false would make sendMessage report it as unsent.
    if (!saved.ok)
        qCWarning(lcTrace) << "Chat: the sent message was not stored:" << saved.error;
    stampLastChat(room);
    return true;
}

void ChatMessage::sendMessage(const QString& type, const QString& text, const QString& mediaId,
                              double duration)
{
    // Only text is refused when empty. Media messages come without text and are identified by
    // mediaId.
    if (type == ChatMessageType::TEXT && text.isEmpty())
        return;
    ChatMessageItem item;
    if (!deliver(room(), type, text, mediaId, duration, &item)) {
        showAlert(LanguageManager::instance().getTranslation(QStringLiteral("unabletosendmessge")));
        return;
    }
    // Appended by hand, with the item that deliver filled, so the list need not be read from the
    // database again.
    m_model->append(item);
    scrollToBottom();
    // Only a successful send empties the field.
    if (type == ChatMessageType::TEXT)
        textInput_txt->setText(QString());
}

void ChatMessage::stampLastChat(const Room& room)
{
    const QString now = QString::number(QDateTime::currentMSecsSinceEpoch());
    // The row is looked up by the room's id, in the group or the friend table. A room without a
    // row there is left alone; nothing is inserted.
    if (room.group) {
        GroupProxy group;
        if (group.selectByGroupID(room.id)) {
            group.last_chat_time = now;
            group.save();
        }
        return;
    }
    FriendProxy friendRow;
    if (friendRow.selectFriendFromAccountID(room.id)) {
        friendRow.last_chat_time = now;
        friendRow.save();
    }
}

void ChatMessage::onItemImageClicked(const ChatMessageItem& item)
{
    Q_EMIT chatItemImageClicked(item);
    // Exactly one of the two handles the tap. Toggling the player as well as telling the panel
    // could start a message and stop it again at once.
    if (IndexView* p = panel())
        p->onChatItemImageClicked(item);
    else
        mediaPlayer->toggle(item);
}

void ChatMessage::hideEvent(QHideEvent* event)
{
    // Qt also sends this event when a parent is hidden, so leaving the page by any such route ends
    // the sound.
    mediaPlayer->stop();
    QFrame::hideEvent(event);
}

bool ChatMessage::eventFilter(QObject* watched, QEvent* event)
{
    // The video takes the list's width, in 16:9.
    if (watched == chatList && event->type() == QEvent::Resize)
        videoSurface->setFixedSize(chatList->width(), chatList->width() * 9 / 16);
    if (watched == txtGroupTitle && event->type() == QEvent::MouseButtonRelease && isGroupChat)
        gotoGroupDetail();
    // Neither event is consumed, so the list still handles its resize and the label its release.
    return QFrame::eventFilter(watched, event);
}

void ChatMessage::scrollToBottom()
{
    if (m_model->rowCount() == 0)
        return;
    // The list may not have laid out a row just appended. Doing it now brings the scroll range up
    // to date, so the jump reaches the new last row.
    chatList->doItemsLayout();
    chatList->scrollToBottom();
}

void ChatMessage::openAttachmentDialog()
{
    m_state = attachmentState;
    applyState();
}

void ChatMessage::closeAttachmentDialog()
{
    m_state = chattingState;
    applyState();
}

void ChatMessage::applyState()
{
    // Both rows follow m_state alone, so at most one of them shows. A new state needs its own line
    // here, or it would hide both.
    textFrame->setVisible(m_state == chattingState);
    attachmentFrame->setVisible(m_state == attachmentState);
}

} // namespace chat
