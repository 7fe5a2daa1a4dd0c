#include "client/chat/IndexView.h"

IndexView::IndexView(QWidget* parent) : PanelFrame(parent)
{
    hide();
}

IndexView::~IndexView() = default;

void IndexView::stopPublicChat()
{
    if (m_publicChat)
        m_publicChat->stop();
}

void IndexView::startPublicChat()
{
    if (m_publicChat)
        m_publicChat->start();
}

void IndexView::closeConnection()
{
    unsentMessages.clear();
    m_resend.stop();
    isLoggedIn = false;
}

void IndexView::reFreshChatView() {}

void IndexView::chatEnable()
{
    startPublicChat();
}
