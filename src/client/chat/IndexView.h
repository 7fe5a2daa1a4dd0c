#pragma once

#include "client/components/PanelFrame.h"

#include <QStringList>
#include <QTimer>

#include <QPointer>

#include <functional>
#include <optional>

class ChatMessageEvent;
class QStackedLayout;

namespace chat {
class Chat;
class ChatDialogHost;
class ChatMessage;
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
    static inline const QString chatMessageState = QStringLiteral("chatMessage");
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);

    // The public chat (the first tab) and its poll timer.
    chat::Chat* publicChat;
    QTimer* publicChatTimer() const;
    // Lets a panel's content take all of its height.
    static void fillPanel(PanelFrame* panel);
    bool isLoggedIn = false;
    QStringList unsentMessages;

    // Social chat: a conversation opened in place of the public chat (its unread count
    // back to 0), unread counting for the others, and the sign-out wipe.
    void openChatMessage(const QString& accountOrGroupId, const QString& address,
                         const QString& name, bool isGroup = false, const QString& picture = {});
    chat::ChatMessage* openedChatMessageView() const;
    void onNewMessage(const ChatMessageEvent& event);
    // Wipes the social chat of the customer who signed out; false when the database could
    // not be emptied (the panel then says so).
    bool flushAll();

    // --- Chat dialogs (IndexViewGroups.cpp) ---
    // The panel's one progress pop-up and one alert, made on first use over the root
    // container; these four operations are the only way the chat opens and closes them.
    chat::ChatDialogHost* dialogs();
    void openProgressDialog(const std::optional<QString>& message = std::nullopt,
                            bool indeterminate = true);
    void closeProgressDialog();
    void openAlertDialog(const QString& message, bool btnYesVisible = false,
                         std::function<void()> onYesClicked = {});
    void closeAlertDialog();
    // --- end of chat dialogs ---

    // --- Group pages (IndexViewGroups.cpp) ---
    // A group conversation's title: the group's home page, returning to the conversation.
    void openGroupHomeFromConversation(const QString& groupId);
    // --- end of group pages ---

private:
    // --- Chat dialogs (IndexViewGroups.cpp) ---
    QPointer<chat::ChatDialogHost> m_dialogs;
    // --- end of chat dialogs ---

    // The public chat polls only while it is what the viewer sees.
    bool publicChatOnScreen() const;

    void openDatabase();

    QStackedLayout* m_pages;
    QPointer<chat::ChatMessage> m_opened;
    QString m_state = publicChatState;
    QTimer m_resend;
};
