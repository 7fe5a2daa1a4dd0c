#pragma once

#include "chat/models/ChatMessageItem.h"
#include "chat/models/FriendModel.h"

#include <QFrame>
#include <QPointer>

class ChatMessageEvent;
class ConnectionManager;
class QLabel;
class QListView;
class QPushButton;
class TextBox;

namespace chat {

class ChatMessageListModel;

// One conversation of the social chat, with a friend or a group: the room's stored
// history, the messages that arrive while it is open, and the messages sent from it
// (sent on the XMPP connection, shown, stored, and the room's last-chat time stamped).
class ChatMessage : public QFrame
{
    Q_OBJECT
public:
    static inline const QString chattingState = QStringLiteral("chatting");
    static inline const QString attachmentState = QStringLiteral("attachment");

    // Without a connection manager the shared one is used.
    explicit ChatMessage(ConnectionManager* connection = nullptr, QWidget* parent = nullptr);
    ~ChatMessage() override;

    void setChatRoomData(const QString& accountOrGroup_id, const QString& account_service_name,
                         const QString& account_name, bool isGroupChat = false,
                         const QString& thumb = QString());

    QString accountOrGroup_id;
    QString account_service_name;
    QString account_name;
    bool isGroupChat = false;
    QString thumb;
    FriendModelPtr userAccount;

    // Loads the room's whole history, oldest first.
    void fetchChatHistory();
    void onNewMessage(const ChatMessageEvent& event);
    void sendMessage(const QString& type, const QString& text = QString(),
                     const QString& mediaId = QString(), double duration = 0);
    void onBtnSendClickHanlder();
    void scrollToBottom();

    QString currentState() const { return m_state; }
    void openAttachmentDialog();
    void closeAttachmentDialog();

    ChatMessageListModel* model() const { return m_model; }
    QListView* chatList;
    QLabel* txtGroupTitle;
    QFrame* textFrame;
    TextBox* textInput_txt;
    QPushButton* btnSend;

Q_SIGNALS:
    // The chat panel shows these in its alert dialog.
    void alertRequested(const QString& message);
    // A group conversation's title was tapped: the group's home page.
    void groupHomeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChatMessageItem itemOf(const QVariantMap& row) const;
    void stampLastChat();
    QString ownId() const;

    QPointer<ConnectionManager> m_connection;
    ChatMessageListModel* m_model;
    QString m_state = chattingState;
};

} // namespace chat
