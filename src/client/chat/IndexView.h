#pragma once

#include "client/components/PanelFrame.h"

#include <QStringList>
#include <QTimer>

namespace chat {
class Chat;
}

// The chat panel beside the player: the public chat of the channel and the social chat.
class IndexView : public PanelFrame
{
    Q_OBJECT
public:
    explicit IndexView(QWidget* parent = nullptr);
    ~IndexView() override;

    // Stop and restart the public chat's polling, when the public chat exists.
    void stopPublicChat();
    void startPublicChat();
    // Drops the unsent messages and their resend timer, disconnects from the chat server
    // and marks the chat account as not logged in.
    void closeConnection();
    void reFreshChatView();
    // The chat toggle was tapped: the public chat of the last viewed channel starts.
    void chatEnable();

    // Sign-in notices from the user menu.
    void onCustomerLoggedIn() { reFreshChatView(); }
    void onCustomerLoggedInFailed(const QString& text) { Q_UNUSED(text); }
    void onCustomerLoggedOut();

    static inline const QString publicChatState = QStringLiteral("publicChat");
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);

    // The public chat (the first tab) and its poll timer.
    chat::Chat* publicChat;
    QTimer* publicChatTimer() const;
    // Lets a panel's content take all of its height.
    static void fillPanel(PanelFrame* panel);
    bool isLoggedIn = false;
    QStringList unsentMessages;

private:
    // The public chat polls only while it is what the viewer sees.
    bool publicChatOnScreen() const;

    QString m_state = publicChatState;
    QTimer m_resend;
};
