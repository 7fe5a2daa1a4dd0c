// The conversation's photos and voice notes: pickers, the temporary photo file, the uploads
// with their progress and errors, and the message sent once the server took the file.
#include "client/chat/ChatMessage.h"

#include "chat/config/APIService.h"
#include "chat/models/ChatMessageType.h"
#include "chat/utils/FileUpload.h"
#include "chat/utils/HttpUtil.h"
#include "client/chat/AudioRecorderComponent.h"
#include "client/chat/AudioRecorderEvent.h"
#include "client/chat/CameraPicker.h"
#include "client/chat/ChatDialogHost.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/chat/GalleryPicker.h"
#include "client/chat/IndexView.h"
#include "client/chat/PhotoPreviewDialog.h"
#include "client/core/MainView.h"
#include "foundation/event/FileEvents.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/util/Trace.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtMath>

namespace chat {

namespace {
QString label(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}
} // namespace

AudioRecorderComponent* ChatMessage::audioRecorder() const
{
    return m_recorder;
}

// Climbs the QObject parents to the nearest IndexView. The result is null when the conversation
// stands outside such a panel, so callers test it.
IndexView* ChatMessage::panel() const
{
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* panel = qobject_cast<IndexView*>(p))
            return panel;
    return nullptr;
}

// Prefers the panel's dialog host, so that the conversation shares its pop-ups. Without a panel, a
// host of its own is made on the first call and kept for later ones, laid over the main view or,
// failing that, over this widget's window.
ChatDialogHost* ChatMessage::dialogs()
{
    if (IndexView* p = panel())
        return p->dialogs();
    if (!m_ownDialogs) {
        QWidget* root = MainView::existing() ? static_cast<QWidget*>(MainView::existing()) : window();
        m_ownDialogs = new ChatDialogHost(root, this);
    }
    return m_ownDialogs;
}

void ChatMessage::showAlert(const QString& message)
{
    Q_EMIT alertRequested(message);
    dialogs()->openAlertDialog(message);
}

PhotoPreviewDialog* ChatMessage::photoPreview() const
{
    return m_photoPreview;
}

// Replaces the camera picker and takes ownership of the new one, which must not be null. The old
// picker is deleted at once, so the argument has to be a different object from the one held now.
void ChatMessage::setCameraPicker(PicturePicker* picker)
{
    delete m_cameraPicker;
    m_cameraPicker = picker;
    m_cameraPicker->setParent(this);
    // The camera's photo is shown first; it goes only when the user chooses send.
    connect(picker, &PicturePicker::picked, this, [this](const QByteArray& data) {
        // A preview still on screen is closed uncommitted before the next opens, so its closed
        // handler uploads nothing and one photo at a time waits for the user's decision.
        if (m_photoPreview)
            m_photoPreview->close(false);
        QWidget* root = MainView::existing() ? static_cast<QWidget*>(MainView::existing()) : window();
        auto* preview = new PhotoPreviewDialog(data, root);
        preview->setDropOnClose(true);
        m_photoPreview = preview;
        connect(preview, &PopUpContainer::closed, this, [this, preview](bool commit) {
            if (commit)
                uploadPicture(preview->data());
        });
        preview->open(root, true);
    });
    connect(picker, &PicturePicker::failed, this, [this] { showAlert(label("unabletoopencamera")); });
}

// Takes ownership in the same way as the camera's setter, but a picked picture goes straight to
// uploadPicture, with no preview in between.
void ChatMessage::setGalleryPicker(PicturePicker* picker)
{
    delete m_galleryPicker;
    m_galleryPicker = picker;
    m_galleryPicker->setParent(this);
    connect(picker, &PicturePicker::picked, this, &ChatMessage::uploadPicture);
    connect(picker, &PicturePicker::failed, this, [this] { showAlert(label("unabletoopengallery")); });
}

// Creates the platform picker on first need. One installed earlier through a setter is kept, so a
// caller can supply its own before the first pick.
PicturePicker* ChatMessage::picker(bool camera)
{
    if (camera && !m_cameraPicker)
        setCameraPicker(new CameraPicker(this));
    if (!camera && !m_galleryPicker)
        setGalleryPicker(new GalleryPicker(window(), this));
    return camera ? m_cameraPicker : m_galleryPicker;
}

void ChatMessage::pickPictureFromCamera()
{
    PicturePicker* p = picker(true);
    if (!p->isSupported()) {
        showAlert(label("unabletoopencamera"));
        return;
    }
    p->launch();
}

void ChatMessage::pickPictureFromGallery()
{
    PicturePicker* p = picker(false);
    if (!p->isSupported()) {
        showAlert(label("unabletoopengallery"));
        return;
    }
    p->launch();
}

// Joins the parts without padding, with the month counted from 0 and the weekday from Sunday as 0:
// a Sunday in March at 9:05:07 ends in "20957.jpg". Different times can give the same name (1:11
// and 11:1 both read "111"), so the name alone does not keep photos apart; the folder made for
// each photo does.
QString ChatMessage::photoFileName(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return QStringLiteral("IMG") + QString::number(d.year()) + QString::number(d.month() - 1) +
           QString::number(d.dayOfWeek() % 7) + QString::number(t.hour()) +
           QString::number(t.minute()) + QString::number(t.second()) + QStringLiteral(".jpg");
}

// Gives the id when the answer is a JSON object with rcode "OK" and a non-empty value under key; a
// numeric id such as 42 becomes "42". Otherwise alert, which must not be null, receives the
// server's message. For an answer that does not parse it is left a null string, which tells the
// callers to show their own text.
std::optional<QString> ChatMessage::mediaIdOf(const QByteArray& answer, const QString& key,
                                              QString* alert)
{
    const std::optional<QJsonObject> reply = HttpUtil::responseJSON(answer, true);
    if (!reply) {
        *alert = QString();
        return std::nullopt;
    }
    const QJsonValue rcode = reply->value(QStringLiteral("rcode"));
    const QString id = reply->value(key).toVariant().toString();
    if (rcode.toString() == QLatin1String("OK") && !id.isEmpty())
        return id;
    *alert = reply->value(QStringLiteral("message")).toVariant().toString();
    return std::nullopt;
}

// Puts the view back into the chatting state before sending, whatever it showed while the upload
// ran. The text is empty because the media id stands for the content.
void ChatMessage::finishUpload(const QString& type, const QString& mediaId, double duration)
{
    m_state = chattingState;
    applyState();
    sendMessage(type, QString(), mediaId, duration);
}

// Writes the picture to a temporary file, since the upload takes a path, then returns while the
// transfer runs. The two listeners below finish the work, one for an answer and one for a transfer
// error.
void ChatMessage::uploadPicture(const QByteArray& data)
{
    const QString failure = label("unabletouploadimage") + QLatin1Char(':');
    // One folder per photo, removed with its last holder once the upload ended.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid()) {
        showAlert(failure + folder->errorString());
        return;
    }
    const QString path = folder->filePath(photoFileName(QDateTime::currentDateTime()));
    QFile file(path);
    // Writes are buffered, so a full disk may show up only at flush; checking all three steps
    // keeps a cut-off picture from being uploaded.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush()) {
        showAlert(failure + file.errorString());
        return;
    }
    file.close();
    // The host can be destroyed before the server answers, so the pointer is guarded and the
    // listeners test it before every use.
    QPointer<ChatDialogHost> host = dialogs();
    host->openProgressDialog(label("uploading") + QLatin1Char('\n') + label("pleasewait"));
    FileUpload* up = HttpUtil::uploadFileNew(QUrl(APIService::PATH_CHAT_UPLOAD_PHOTO()), {}, path,
                                             QStringLiteral("image_file"), host);
    // The room is noted now because this widget may be gone when the answer comes; deliverDetached
    // then still knows where to send the picture.
    const Room target = room();
    QPointer<ChatMessage> self(this);
    // Both listeners hold a copy of done, and all copies share this one holder. Resetting it drops
    // the single reference to the folder, which deletes the photo at once instead of when the last
    // listener is destroyed.
    auto holder = std::make_shared<std::shared_ptr<QTemporaryDir>>(std::move(folder));
    const auto done = [up, holder] {
        holder->reset();
        // The upload object is still dispatching its event here, so its deletion has to wait for
        // the event loop.
        up->deleteLater();
    };
    up->addEventListener(
        DataEvent::UPLOAD_COMPLETE_DATA,
        [self, host, target, failure, done](const Event& e) {
            if (host)
                host->closeProgressDialog();
            done();
            QString alert;
            const auto id = mediaIdOf(static_cast<const DataEvent&>(e).data, QStringLiteral("image_id"), &alert);
            if (!id) {
                if (host)
                    host->openAlertDialog(alert.isNull() ? failure + QStringLiteral("the answer is not JSON") : alert);
                return;
            }
            // With the conversation still there, the message goes through its normal sending path;
            // otherwise the static route delivers it without a widget.
            if (self)
                self->finishUpload(ChatMessageType::IMAGE, *id, 0);
            else
                ChatMessage::deliverDetached(ChatMessageType::IMAGE, *id, 0, target, host);
        },
        up);
    up->addEventListener(
        IOErrorEvent::IO_ERROR,
        [host, failure, done](const Event& e) {
            if (host)
                host->closeProgressDialog();
            done();
            if (host)
                host->openAlertDialog(failure + static_cast<const IOErrorEvent&>(e).text);
        },
        up);
}

// Opens the recorder as a layer over the main view, or over the window when there is none. A call
// while m_recorder is set does nothing, so recorders do not stack up.
void ChatMessage::recordAudio()
{
    if (m_recorder)
        return;
    QWidget* layer = MainView::existing() ? static_cast<QWidget*>(MainView::existing()) : window();
    auto* recorder = new AudioRecorderComponent(layer, m_audioSource);
    m_recorder = recorder;
    recorder->setGeometry(layer->rect());
    recorder->addEventListener(
        AudioRecorderComponent::CLOSE, [recorder](const Event&) { recorder->deleteLater(); }, this);
    // The recorder is the sender of this event, so it is deleted later; that also keeps the
    // event's path and duration readable for the upload call.
    recorder->addEventListener(
        AudioRecorderEvent::RECORD_FINISHED,
        [this, recorder](const Event& e) {
            const auto& finished = static_cast<const AudioRecorderEvent&>(e);
            recorder->deleteLater();
            uploadAudioFromRecorder(finished.audioPath, finished.duration);
        },
        this);
    recorder->show();
    recorder->raise();
}

// Turns away a missing or oversized recording before any transfer starts. A file of exactly
// MAX_VIDEO_SIZE bytes still passes.
void ChatMessage::uploadAudioFromRecorder(const QString& audioPath, int duration)
{
    const QFileInfo info(audioPath);
    if (audioPath.isEmpty() || !info.isFile()) {
        showAlert(QStringLiteral("Audio file not found"));
        return;
    }
    if (info.size() > MAX_VIDEO_SIZE) {
        showAlert(QStringLiteral("Couldn't upload file. Max file fize is 5MB"));
        return;
    }
    uploadAudio(audioPath, duration);
}

// Sends the recording from its own path through the video upload, so the form field and the id in
// the answer carry video names, while the chat message itself is of type AUDIO. Room and host are
// held as in uploadPicture.
void ChatMessage::uploadAudio(const QString& audioPath, int duration)
{
    QPointer<ChatDialogHost> host = dialogs();
    host->openProgressDialog(label("uploadingaudio") + QLatin1Char('\n') + label("pleasewait"));
    FileUpload* up = HttpUtil::uploadFileNew(QUrl(APIService::PATH_CHAT_UPLOAD_VIDEO()), {}, audioPath,
                                             QStringLiteral("video_file"), host);
    const Room target = room();
    QPointer<ChatMessage> self(this);
    // Each upload keeps its own percentage; the pop-up is shared.
    auto last = std::make_shared<qint64>(0);
    up->addEventListener(
        ProgressEvent::PROGRESS,
        [host, last](const Event& e) {
            const auto& p = static_cast<const ProgressEvent&>(e);
            // An unknown total arrives as zero or less and would spoil the division.
            if (p.bytesTotal <= 0 || !host)
                return;
            const qint64 percent = qRound64(double(p.bytesLoaded) * 100.0 / double(p.bytesTotal));
            // Redraws the pop-up only when the whole percentage changes. Since last starts at 0,
            // the first text stays until half a percent is reached: 24 of 5000 bytes rounds to 0
            // and is skipped, 25 rounds to 1 and is shown.
            if (percent == *last)
                return;
            *last = percent;
            host->openProgressDialog(label("uploadingaudio") + QLatin1Char(' ') + QString::number(percent) +
                                     QLatin1Char('%'));
        },
        up);
    up->addEventListener(
        DataEvent::UPLOAD_COMPLETE_DATA,
        [self, host, target, duration, up](const Event& e) {
            if (host)
                host->closeProgressDialog();
            up->deleteLater();
            QString alert;
            const auto id = mediaIdOf(static_cast<const DataEvent&>(e).data, QStringLiteral("video_id"), &alert);
            if (!id) {
                if (host)
                    host->openAlertDialog(alert.isNull() ? label("unabletouploadaudio") : alert);
                return;
            }
            if (self)
                self->finishUpload(ChatMessageType::AUDIO, *id, duration);
            else
                ChatMessage::deliverDetached(ChatMessageType::AUDIO, *id, duration, target, host);
        },
        up);
    // The pop-up closes before the alert opens, and the upload object is released even when the
    // host is gone.
    up->addEventListener(
        IOErrorEvent::IO_ERROR,
        [host, up](const Event&) {
            if (host) {
                host->closeProgressDialog();
                host->openAlertDialog(label("unabletouploadaudio"));
            }
            up->deleteLater();
        },
        up);
}

// Sends an uploaded file's message after its conversation widget was destroyed, so it uses nothing
// but its arguments. The filled item is dropped, as no list is left to add it to, and a failure is
// reported if the dialog host still lives.
void ChatMessage::deliverDetached(const QString& type, const QString& mediaId, double duration,
                                  const Room& target, QPointer<ChatDialogHost> host)
{
    ChatMessageItem sent;
    if (!deliver(target, type, QString(), mediaId, duration, &sent) && host)
        host->openAlertDialog(label("unabletosendmessge"));
}

// Does nothing in a one-to-one chat. For a group the signal goes out even without a panel, so a
// listener can open the group's page itself.
void ChatMessage::gotoGroupDetail()
{
    if (!isGroupChat)
        return;
    Q_EMIT groupHomeRequested();
    if (IndexView* p = panel())
        p->openGroupHomeFromConversation(accountOrGroup_id);
}

} // namespace chat
