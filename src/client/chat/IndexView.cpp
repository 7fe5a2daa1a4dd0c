#include "client/chat/IndexView.h"

#include "chat/connection/ConnectionManager.h"
#include "chat/events/ChatMessageEvent.h"
#include "chat/manager/MorikUserManager.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "client/chat/Chat.h"
#include "client/chat/ChatMessage.h"
#include "client/core/MainController.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/Config.h"
#include "foundation/util/Trace.h"

#include <QDateTime>
#include <QStackedLayout>
#include "client/components/IconButton.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"

#include <QVBoxLayout>

IndexView::IndexView(QWidget* parent) : PanelFrame(parent), publicChat(new chat::Chat(this))
{
    auto* pages = new QWidget(this);
    m_pages = new QStackedLayout(pages);
    m_pages->addWidget(publicChat);
    content()->addWidget(pages, 1);
    fillPanel(this);
    publicChat->setOnScreenCheck([this] { return publicChatOnScreen(); });
    hide();
}

void IndexView::fillPanel(PanelFrame* panel)
{
    // The panel's closing spacer gives way: the chat takes the panel's whole height.
    auto* column = qobject_cast<QBoxLayout*>(panel->layout());
    if (!column)
        return;
    QLayoutItem* last = column->itemAt(column->count() - 1);
    if (last && last->spacerItem())
        delete column->takeAt(column->count() - 1);
    column->setStretchFactor(panel->content(), 1);
}

bool IndexView::publicChatOnScreen() const
{
    MainView* root = MainView::existing();
    return root && root->playerControl && root->playerControl->btnChat &&
           root->playerControl->btnChat->isChecked() && m_state == publicChatState;
}

void IndexView::setCurrentState(const QString& state)
{
    m_state = state;
    if (state == publicChatState)
        m_pages->setCurrentWidget(publicChat);
    else if (state == chatMessageState && m_opened)
        m_pages->setCurrentWidget(m_opened);
}

QTimer* IndexView::publicChatTimer() const
{
    return &publicChat->minuteTimer;
}

IndexView::~IndexView() = default;

void IndexView::stopPublicChat()
{
    publicChat->stopTimer();
}

void IndexView::startPublicChat()
{
    publicChat->startTimer();
}

void IndexView::closeConnection()
{
    unsentMessages.clear();
    m_resend.stop();
    isLoggedIn = false;
    if (!MainController::CHAT_MORIK_ENABLED)
        return;
    ConnectionManager::getInstance()->disconnect();
    MorikUserManager::getInstance()->loggedinStatus = MorikUserManager::NOT_LOGGED_IN;
}

void IndexView::openDatabase()
{
    SqlDataManager::instance()->connectDataBase(Config::APPS_ID);
    if (!ChatSchema::setUp())
        qCWarning(lcTrace) << "Chat panel: the chat database could not be set up";
}

void IndexView::reFreshChatView()
{
    publicChat->chatEnable();
    if (!MainController::CHAT_MORIK_ENABLED || !MorikUserManager::getInstance()->getMorikUser())
        return;
    openDatabase();
    ConnectionManager* c = ConnectionManager::getInstance();
    c->removeEventListener(ChatMessageEvent::onNewMessage, this, &IndexView::onNewMessage);
    c->addEventListener(ChatMessageEvent::onNewMessage, this, &IndexView::onNewMessage);
    c->reconnect();
}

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
        if (friendRow.selectFriendFromAccountID(id)) {
            friendRow.count_unread = 0;
            friendRow.save();
        }
    }
    if (m_opened) {
        m_pages->removeWidget(m_opened);
        m_opened->deleteLater();
    }
    m_opened = new chat::ChatMessage(ConnectionManager::getInstance(), this);
    m_pages->addWidget(m_opened);
    m_opened->setChatRoomData(id, address, name, isGroup, picture);
    setCurrentState(chatMessageState);
}

void IndexView::onNewMessage(const ChatMessageEvent& event)
{
    if (event.accountID.isEmpty())
        return;
    // The open conversation shows it; the others count it.
    if (m_opened && m_state == chatMessageState && m_opened->accountOrGroup_id == event.accountID)
        return;
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    if (event.isGroupChat) {
        GroupProxy group;
        if (group.selectByGroupID(event.accountID)) {
            ++group.count_unread;
            group.last_chat_time = now;
            group.save();
        }
        return;
    }
    FriendProxy friendRow;
    if (friendRow.selectFriendFromAccountID(event.accountID)) {
        ++friendRow.count_unread;
        friendRow.last_chat_time = now;
        friendRow.save();
    }
}

bool IndexView::flushAll()
{
    publicChat->clearChat();
    bool wiped = true;
    if (MainController::CHAT_MORIK_ENABLED) {
        if (m_opened) {
            m_pages->removeWidget(m_opened);
            m_opened->deleteLater();
        }
        setCurrentState(publicChatState);
        // No row of this customer may be left for the next one, also when the file was not
        // opened in this run.
        if (!SqlDataManager::instance()->isOpen())
            openDatabase();
        wiped = ChatSchema::wipe();
        if (!wiped) {
            qCWarning(lcTrace) << "Chat panel: the chat database could not be wiped at sign-out";
            publicChat->setWarningMessage(
                LanguageManager::instance().getTranslation(QStringLiteral("chatwipefailed")));
        }
        ConnectionManager::getInstance()->removeEventListener(ChatMessageEvent::onNewMessage, this,
                                                               &IndexView::onNewMessage);
    }
    closeConnection();
    return wiped;
}

void IndexView::chatEnable()
{
    publicChat->chatEnable();
}

void IndexView::onCustomerLoggedOut()
{
    flushAll();
}

chat::ChatMessage* IndexView::openedChatMessageView() const
{
    return m_opened;
}
