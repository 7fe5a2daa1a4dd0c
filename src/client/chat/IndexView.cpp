#include "client/chat/IndexView.h"

#include "client/chat/Chat.h"
#include "client/components/IconButton.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"

#include <QVBoxLayout>

IndexView::IndexView(QWidget* parent) : PanelFrame(parent), publicChat(new chat::Chat(this))
{
    content()->addWidget(publicChat, 1);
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
}

void IndexView::reFreshChatView()
{
    publicChat->chatEnable();
}

void IndexView::chatEnable()
{
    publicChat->chatEnable();
}

void IndexView::onCustomerLoggedOut()
{
    publicChat->clearChat();
    closeConnection();
}
