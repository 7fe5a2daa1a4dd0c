#pragma once

#include "chat/models/ChatMessageItem.h"
#include "chat/models/FriendModel.h"

#include <QDateTime>
#include <QFrame>
#include <QPointer>
#include <optional>

class ChatMessageEvent;
class ConnectionManager;
class AudioRecorderComponent;
class AudioSampleSource;
class IndexView;
class QLabel;
class QListView;
class QPushButton;
class TextBox;
class VideoSurface;

namespace chat {

class ChatDialogHost;
class ChatMediaPlayer;
class ChatMessageListModel;
class PhotoPreviewDialog;
class PicturePicker;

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
    // A tap on the text field on a device: the on-screen keyboard edits and sends it, the
    // chat panel ending above its keys meanwhile.
    void virtualKeyboardDialog();
    void openAttachmentDialog();
    void closeAttachmentDialog();

    // Photos and voice notes (ChatMessageMedia.cpp).
    static constexpr qint64 MAX_VIDEO_SIZE = 5242880;
    void pickPictureFromCamera();
    void pickPictureFromGallery();
    // Writes the picture's bytes unchanged into a new temporary folder (removed once the
    // upload ended) and uploads them.
    void uploadPicture(const QByteArray& data);
    void recordAudio();
    void uploadAudioFromRecorder(const QString& audioPath, int duration);
    void uploadAudio(const QString& audioPath, int duration);
    // "IMG" + year, month from 0, weekday (0 Sunday), hours, minutes, seconds + ".jpg".
    static QString photoFileName(const QDateTime& time);
    // Sources a test (or a device layer) puts in place of the desktop's; the view owns them.
    void setCameraPicker(PicturePicker* picker);
    // The camera's photo shown with send and cancel before it goes; none when none is shown.
    PhotoPreviewDialog* photoPreview() const;
    void setGalleryPicker(PicturePicker* picker);
    void setAudioSource(AudioSampleSource* source) { m_audioSource = source; }
    AudioRecorderComponent* audioRecorder() const;
    // The chat panel's dialogs (this view's own when it is not inside a panel).
    ChatDialogHost* dialogs();
    // In a group conversation: the group's home page, returning here.
    void gotoGroupDetail();

    ChatMessageListModel* model() const { return m_model; }
    // A tap on the play mark of a voice-note or video row: through the chat panel when the
    // view is in one, else straight to the player.
    void onItemImageClicked(const ChatMessageItem& item);
    // Plays the voice notes and videos of the rows, one at a time; videos show in
    // videoSurface over the list. Leaving the conversation stops it.
    ChatMediaPlayer* mediaPlayer;
    VideoSurface* videoSurface;
    QListView* chatList;
    QLabel* txtGroupTitle;
    QFrame* textFrame;
    TextBox* textInput_txt;
    QPushButton* btnSend;
    QPushButton* btnAttach;
    QFrame* attachmentFrame;
    QPushButton* btnCloseAttachment;
    QPushButton* btnCamera;
    QPushButton* btnGallery;
    QPushButton* btnVoiceNote;

Q_SIGNALS:
    // The chat panel shows these in its alert dialog.
    void alertRequested(const QString& message);
    // A group conversation's title was tapped: the group's home page.
    void groupHomeRequested();
    // The play mark of a video or voice-note row was tapped.
    void chatItemImageClicked(const ChatMessageItem& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What a message needs once its view may be gone (an upload that ends later).
    struct Room
    {
        QString id, address;
        bool group = false;
        FriendModelPtr user;
        QPointer<ConnectionManager> connection;
    };
    Room room() const;
    // Builds, sends, stores and stamps one message; false when it did not go out.
    static bool deliver(const Room& room, const QString& type, const QString& text,
                        const QString& mediaId, double duration, ChatMessageItem* sent);
    static void stampLastChat(const Room& room);
    // The upload's answer: the media id under key, or the alert to show.
    static std::optional<QString> mediaIdOf(const QByteArray& answer, const QString& key,
                                            QString* alert);
    // The uploaded file's message, from the view, or without it once it was discarded.
    void finishUpload(const QString& type, const QString& mediaId, double duration);
    static void deliverDetached(const QString& type, const QString& mediaId, double duration,
                                const Room& room, QPointer<ChatDialogHost> dialogs);
    PicturePicker* picker(bool camera);
    IndexView* panel() const;
    void showAlert(const QString& message);
    void applyState();
    // Near the top of the list: the page of earlier rows.
    void showOlderRows();
    QString ownId() const;

    QPointer<ConnectionManager> m_connection;
    ChatMessageListModel* m_model;
    QString m_state = chattingState;
    // The chat panel's height before the keyboard shortened it; -1 while it is closed.
    int m_panelHeight = -1;
    PicturePicker* m_cameraPicker = nullptr;
    PicturePicker* m_galleryPicker = nullptr;
    QPointer<PhotoPreviewDialog> m_photoPreview;
    AudioSampleSource* m_audioSource = nullptr;
    QPointer<AudioRecorderComponent> m_recorder;
    QPointer<ChatDialogHost> m_ownDialogs;
};

} // namespace chat
