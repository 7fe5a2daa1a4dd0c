#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/util/HttpUtil.h"

#include <QFrame>
#include <QList>
#include <QPair>
#include <QProperty>
#include <QTimer>
#include <functional>
#include <memory>

class Apps;
class QLabel;
class QListView;
class QPushButton;
class ReminderView;
class TextBox;

namespace chat {

class ChatPublicListModel;

// The public chat of the channel being watched: its new lines every 2000 ms after each
// answer while it is on screen, grouped by sender and day, and the viewer's own lines
// sent to the service's server. Only the answer to the latest reading request is used;
// answers that arrive after clearChat are dropped.
class Chat : public QFrame, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString HTTP_ERROR = QStringLiteral("HTTPError");
    static constexpr int POLL_MS = 2000;
    // Channel types that may chat: linear, live, radio, camera.
    static bool mayChat(int channelTypeId);
    // The look of the chat's lists: transparent, with a thin dark scroll bar.
    static QString listStyle();

    explicit Chat(QWidget* parent = nullptr);
    ~Chat() override;

    void chatEnable();
    void startTimer();
    void stopTimer();
    void clearChat();
    void setWarningMessage(const QString& text);
    void sendMsg();
    void scrollToEndLine();

    // Whether the chat is on screen (the chat toggle selected and the panel on the public
    // chat); the panel sets it. Without one the chat counts as off screen.
    void setOnScreenCheck(std::function<bool()> check) { m_onScreen = std::move(check); }

    // The client's own keyboard: a tap on the field asks the host to open one (the host
    // calls keyboardOpened with the height of its key area, keyboardClosed at the end).
    void keyboardOpened(int keyAreaHeight);
    void keyboardClosed();

    QString channel_id;
    QString last_chat_date;
    QList<QPair<QString, QString>> chatChache;
    QTimer minuteTimer;

    ChatPublicListModel* model() const { return m_model; }
    QListView* chatMessageList;
    QFrame* warning_container;
    QLabel* label_alert;
    QFrame* textFrame;
    TextBox* textInput_txt;
    QPushButton* btnSend;
    ReminderView* reminder;

Q_SIGNALS:
    // The field was tapped while the client uses its own keyboards.
    void keyboardRequested(TextBox* target);

private:
    // Checks and states (Chat.cpp)
    bool runChecks();
    void disable(const QString& text);
    void onFieldTapped();
    // Lays the rows out again whenever the edition's font size changes (the settings change
    // it); a new edition record is followed from the next chatEnable.
    void followFontSize();

    // Requests (ChatRequests.cpp)
    void fetch();
    void serverTimeStep();
    void historyStep();
    void readLines(const QString& path);
    void onLines(const QByteArray& body);
    void onReadFailed();
    void startIfStopped();
    QUrl address(const QString& path) const;
    FieldMap readFields() const;

    ChatPublicListModel* m_model;
    std::function<bool()> m_onScreen;
    quint64 m_readSeq = 0;
    quint64 m_generation = 0;
    int m_keyboardShift = 0;
    int m_heightBeforeKeyboard = 0;
    std::weak_ptr<Apps> m_fontOf;
    QPropertyNotifier m_fontNotifier;
};

} // namespace chat
