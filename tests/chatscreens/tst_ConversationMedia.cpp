// The conversation's photos and voice notes: pickers, uploads to the stand-in chat server over
// real HTTP (multipart, Basic authorization, progress, the 5 MB limit), the messages sent on
// prosody once the server took the file, and what the user sees when something fails.
#include "TestImages.h"
#include "ChatConnectionFixture.h"
#include "ChatTestSupport.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "MediaTestSupport.h"
#include "client/chat/ChatMediaPlayer.h"
#include "client/chat/ChatMessageListItemRenderer.h"
#include "client/chat/WavFile.h"
#include "client/media/VideoSurface.h"
#include "rtmp/NetStream.h"
#include <cmath>
#include "client/components/PanelFrame.h"
#include "client/menu/ThumbnailStore.h"
#include "chat/config/APIService.h"
#include "chat/models/ChatMessageType.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "client/chat/AlertDialog.h"
#include "client/chat/ChatDialogHost.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/ChatMessageListModel.h"
#include "client/chat/IndexView.h"
#include "client/chat/PhotoPreviewDialog.h"
#include "client/chat/PicturePicker.h"
#include "client/chat/ProgressDialog.h"
#include "foundation/manager/LanguageManager.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QDir>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace chatconn;

namespace {
const QString Ben = QStringLiteral("ben@localhost");
// The upload endpoints, used both to script the server's behaviour and to look up the requests it
// received.
const QString PhotoPath = QStringLiteral("/1.0/api/users/upload/photo");
const QString VideoPath = QStringLiteral("/1.0/api/users/upload/video");

// Expected texts go through the same translations as the client, so the checks do not depend on
// the language in use.
QString key(const char* name)
{
    return LanguageManager::instance().getTranslation(QLatin1String(name));
}

// A picker that hands over fixed bytes, or says the device has no such source.
class TestPicker : public chat::PicturePicker
{
public:
    // Empty data makes the picker fail when launched; supported is independent of that, so a
    // picker can have a picture and still report no source.
    TestPicker(bool supported, QByteArray data) : m_supported(supported), m_data(std::move(data)) {}
    bool isSupported() const override { return m_supported; }
    // Answers before it returns, unlike a real picker that waits for the user, so tests can check
    // the outcome directly after the click.
    void launch() override
    {
        ++launches;
        if (m_data.isEmpty())
            Q_EMIT failed(QStringLiteral("broken"));
        else
            Q_EMIT picked(m_data);
    }
    int launches = 0;

private:
    bool m_supported;
    QByteArray m_data;
};

// The content is just a repeated letter: it serves tests where the size matters and the sound does
// not. The file is closed, and so fully written, by the time the caller uses the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'a'));
    return f.fileName();
}

// A tone of the given length as the recorder writes it: 16-bit mono WAV at 44100 Hz.
QString writeTone(const QTemporaryDir& dir, const QString& name, double seconds)
{
    QByteArray pcm;
    // One 16-bit sample per step, so 4 seconds make 176400 samples or 352800 bytes before the WAV
    // header.
    for (int i = 0; i < int(seconds * 44100); ++i) {
        // A 440 Hz sine at 0.3 of full scale.
        const qint16 v = WavFile::toPcm16(float(0.3 * std::sin(i * 2 * M_PI * 440 / 44100)));
        pcm.append(reinterpret_cast<const char*>(&v), 2);
    }
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(WavFile::encode(pcm));
    return f.fileName();
}

// Temporary folders go to a folder of the test's own while it lives.
struct OwnTempFolder
{
    // Members are set up before the constructor's body runs, so this folder is created in the
    // usual place and the old value is saved before TMPDIR is changed.
    QTemporaryDir dir;
    QByteArray before = qgetenv("TMPDIR");
    // Qt looks up TMPDIR on Unix when it needs a temporary folder, so those made after this line
    // land in dir, where entries() can count them.
    OwnTempFolder() { qputenv("TMPDIR", dir.path().toLocal8Bit()); }
    ~OwnTempFolder() { qputenv("TMPDIR", before); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};
} // namespace

// Prosody and the HTTP chat server run for the whole class. Before each test init() clears the
// HTTP server's script and log, logs Ana in and opens Ben's conversation inside a panel, whose
// dialog host shows the progress and alert pop-ups. A test picks or writes a file, hands it to the
// view and then compares three places: the request the server recorded, the row in the view and
// the database, and the message Ben received.
class TestConversationMedia : public QObject
{
    Q_OBJECT

    ProsodyFixture m_server;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<MorikUserManager> m_accounts;
    std::unique_ptr<ConnectionManager> m_manager;
    std::unique_ptr<IndexView> m_panel;
    // The panel owns the view. The pointer clears itself when the view is deleted, by the panel in
    // cleanup() or by a test directly.
    QPointer<chat::ChatMessage> m_view;
    // Alerts raised by m_view, and by other views a test connects to it, in the order they came.
    QStringList m_alerts;

    // The pop-ups belong to the panel and not to the conversation, so they can still be checked
    // after the view is gone.
    chat::ChatDialogHost* host() { return m_panel->dialogs(); }
    // The type of each stored message in the order the table returns them; an empty list means
    // nothing was stored.
    QStringList storedTypes()
    {
        QStringList out;
        for (const auto& r : SqlDataManager::instance()->select(ChatMessageProxy::TABLE_NAME).rows)
            out << r.value(QStringLiteral("chat_type")).toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        const QString failed = startServer(m_server, {QStringLiteral("ana"), QStringLiteral("ben")});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_standin = startChatStandin();
        m_standin->server().enableChatApi();
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        // The server outlives the test, so a dropped connection or canned answer left by one test
        // would otherwise spoil the next, and old requests would be counted again.
        m_standin->server().clearAnswers();
        m_standin->server().clearBehaviours();
        m_standin->server().clearRequests();
        m_db = std::make_unique<Database>();
        m_accounts = std::make_unique<MorikUserManager>();
        storeAccount(*m_accounts, QStringLiteral("ana"), QStringLiteral("1001"));
        storeFriend(QStringLiteral("ben"), QStringLiteral("1002"));
        m_manager = std::make_unique<ConnectionManager>(m_accounts.get());
        bool up = false;
        m_manager->addEventListener(MorikConnectionEvent::ON_CONNECTED, [&](const Event&) { up = true; });
        m_manager->reconnect();
        // The tests send messages, so init() ends here if the login does not succeed in time.
        QVERIFY(QTest::qWaitFor([&] { return up; }, 10000));
        m_panel = std::make_unique<IndexView>();
        m_panel->resize(600, 800);
        m_view = new chat::ChatMessage(m_manager.get(), m_panel.get());
        m_view->setChatRoomData(QStringLiteral("1002"), Ben, QStringLiteral("Ben"));
        m_alerts.clear();
        // Connected after the room is set, so the list starts empty and collects what the test
        // itself causes.
        connect(m_view, &chat::ChatMessage::alertRequested, this, [this](const QString& m) { m_alerts << m; });
    }

    void cleanup()
    {
        // The panel goes first, because its view uses the connection manager that is destroyed
        // below.
        m_panel.reset();
        m_manager->disconnect();
        m_manager.reset();
        m_accounts.reset();
        QTest::qWait(50);
    }

    void photoFromThePickerIsUploadedAndSent()
    {
        auto ben = peer(m_server.port(), QStringLiteral("ben"));
        // Only the eight signature bytes are PNG, the other 3000 are filler. The upload must
        // therefore pass the data on without decoding it, 3008 bytes in all.
        const QByteArray picture = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, 'p');
        auto* picker = new TestPicker(true, picture);
        m_view->setGalleryPicker(picker);
        // Has to exist before the click, so that the folder made for the upload is created inside
        // it.
        OwnTempFolder temp;
        m_view->openAttachmentDialog();
        QVERIFY(!m_view->attachmentFrame->isHidden());
        // The picker answers within the click, so the upload has begun when this returns. The
        // checks below run before the event loop turns again and see it still under way.
        m_view->btnGallery->click();
        QCOMPARE(picker->launches, 1);
        QVERIFY(host()->progressDialog()->isOpen());
        QCOMPARE(host()->progressDialog()->message.value(), key("uploading") + QLatin1Char('\n') + key("pleasewait"));
        QCOMPARE(temp.entries().size(), 1);
        // The row is added after the server has answered and the message is sent, so this wait
        // covers the whole upload.
        QVERIFY(QTest::qWaitFor([&] { return m_view->model()->rowCount() == 1; }, 5000));
        QVERIFY(!host()->progressDialog()->isOpen());
        QCOMPARE(m_view->currentState(), chat::ChatMessage::chattingState);

        // Sent once, as multipart with the bytes unchanged, a dated name and Basic authorization.
        const auto uploads = m_standin->server().requestsTo(PhotoPath);
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads[0].header("authorization"), m_standin->authorization());
        QCOMPARE(uploads[0].parts.size(), 1);
        QCOMPARE(uploads[0].parts[0].name, QStringLiteral("image_file"));
        // The name is built by the client and ends in .jpg whatever the data is; here it begins as
        // a PNG.
        QVERIFY2(QRegularExpression(QStringLiteral("^IMG\\d+\\.jpg$")).match(uploads[0].parts[0].fileName).hasMatch(),
                 qPrintable(uploads[0].parts[0].fileName));
        QCOMPARE(uploads[0].parts[0].body, picture);

        const ChatMessageItem item = m_view->model()->items().last();
        QCOMPARE(*item.chatMessageBody->message_type, ChatMessageType::IMAGE);
        // The message carries the id the server gave the file, not a full address. The same id
        // serves as the thumbnail.
        const QString id = *item.chatMessageBody->image_url;
        QCOMPARE(*item.chatMessageBody->image_thumb, id);
        QCOMPARE(m_standin->server().chatApi()->uploaded(id), picture);
        QCOMPARE(storedTypes(), QStringList{ChatMessageType::IMAGE});
        // The local row does not prove delivery, so Ben's side is waited for separately.
        QVERIFY(QTest::qWaitFor([&] { return !ben->messages.isEmpty(); }, 5000));
        QVERIFY(ben->messages.last().body().contains(id));
        // The photo's temporary folder went with its upload.
        QTest::qWait(50);
        QCOMPARE(temp.entries(), QStringList());
    }

    // The camera's photo is shown with send and cancel first: cancel sends nothing, send
    // uploads exactly the bytes shown.
    void cameraPhotoIsShownBeforeItGoes()
    {
        // A real picture is needed here, since the preview has to decode it before it can show it.
        QImage shotImage(320, 240, QImage::Format_RGB32);
        shotImage.fill(QColor(0x2e8b57));
        QPainter p(&shotImage);
        p.setBrush(Qt::white);
        p.drawRect(100, 60, 120, 120);
        p.end();
        const QByteArray jpeg = TestImages::encoded(shotImage, "JPG");
        auto* camera = new TestPicker(true, jpeg);
        m_view->setCameraPicker(camera);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_view->openAttachmentDialog();

        m_view->btnCamera->click();
        QCOMPARE(camera->launches, 1);
        // Held by a guarded pointer because the dialog may be deleted on closing; the checks after
        // cancel accept both a closed and a vanished dialog.
        QPointer<chat::PhotoPreviewDialog> preview = m_view->photoPreview();
        QVERIFY(preview && preview->isOpen());
        QVERIFY(!preview->picture->pixmap().isNull());
        // The progress dialog may not exist until an upload first needs it, hence the null check.
        // Either way no upload has begun.
        QVERIFY(!host()->progressDialog() || !host()->progressDialog()->isOpen());
        const ReviewShot shot(QStringLiteral("chat"));
        // The picture is an extra: without an output folder the test goes on, where review() would
        // be skipped.
        if (shot.enabled() && shot.prepare())
            shot.save(preview->window(), QStringLiteral("conversation_camera_preview"));
        preview->btnCancel->click();
        QVERIFY(!preview || !preview->isOpen());
        QVERIFY(!host()->progressDialog() || !host()->progressDialog()->isOpen());
        QCOMPARE(m_view->model()->rowCount(), 0);

        // A second photo after the cancel opens a new preview, so the pointer is fetched again.
        m_view->btnCamera->click();
        preview = m_view->photoPreview();
        QVERIFY(preview && preview->isOpen());
        preview->btnSend->click();
        QVERIFY(host()->progressDialog()->isOpen());
        QVERIFY(QTest::qWaitFor([&] { return m_view->model()->rowCount() == 1; }, 5000));
        const auto uploads = m_standin->server().requestsTo(PhotoPath);
        // One upload for two photos taken: the cancelled one never reached the server.
        QCOMPARE(uploads.size(), 1);
        // The camera's bytes go out as they were, not a picture encoded again from the preview.
        QCOMPARE(uploads[0].parts[0].body, jpeg);
    }

    void photoFailuresLeaveTheStateAndSendNothing()
    {
        // A hundred filler bytes are enough, as these failures do not depend on the content.
        m_view->setGalleryPicker(new TestPicker(true, QByteArray(100, 'x')));
        m_view->openAttachmentDialog();

        // Refused by the server: its message, after the progress pop-up closed.
        m_standin->server().setAnswer(PhotoPath, R"({"rcode":"FAILED","message":"Not a picture"})");
        // The transfer itself succeeds and the refusal is in the reply, so the server's own
        // wording is shown in place of a translated one.
        m_view->pickPictureFromGallery();
        QVERIFY(QTest::qWaitFor([&] { return host()->alertDialog()->isOpen(); }, 5000));
        QVERIFY(!host()->progressDialog()->isOpen());
        QCOMPARE(host()->alertDialog()->message.value(), QStringLiteral("Not a picture"));
        // The attachment panel stays open after a failure, so the user can try again from where
        // they were.
        QCOMPARE(m_view->currentState(), chat::ChatMessage::attachmentState);

        // A transfer that fails: the key, ":" and the error's text.
        host()->closeAlertDialog();
        m_standin->server().clearAnswers();
        StandinBehaviour drop;
        // The server closes the connection instead of answering, which reaches the client as a
        // network error.
        drop.close = true;
        m_standin->server().setBehaviour(PhotoPath, drop);
        m_view->pickPictureFromGallery();
        QVERIFY(QTest::qWaitFor([&] { return host()->alertDialog()->isOpen(); }, 5000));
        // The error's text comes from the network layer and may vary, so just the prefix is
        // compared, followed by a check that something stands after the colon.
        QVERIFY(host()->alertDialog()->message.value().startsWith(key("unabletouploadimage") + QLatin1Char(':')));
        QVERIFY(host()->alertDialog()->message.value().size() > key("unabletouploadimage").size() + 1);

        // A picker error, and a device without a camera.
        m_view->setGalleryPicker(new TestPicker(true, QByteArray()));
        // Empty data makes the picker report "broken". The user sees the translated alert alone,
        // without that detail.
        m_view->pickPictureFromGallery();
        QCOMPARE(m_alerts.last(), key("unabletoopengallery"));
        // This picker does have data, so if the view launched it without asking isSupported() a
        // photo would turn up instead of the alert.
        m_view->setCameraPicker(new TestPicker(false, QByteArray(10, 'x')));
        m_view->pickPictureFromCamera();
        QCOMPARE(m_alerts.last(), key("unabletoopencamera"));
        // Covers all the attempts above: none added a row to the view or to the table.
        QCOMPARE(m_view->model()->rowCount(), 0);
        QCOMPARE(storedTypes(), QStringList());
    }

    void desktopWithoutCameraSaysSo()
    {
        // No picker is set in this test, so the view uses its default one, and the result depends
        // on the machine's hardware.
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("this machine has a camera");
        m_view->pickPictureFromCamera();
        // The same text must come out twice, as the view's signal and in the panel's dialog.
        QCOMPARE(m_alerts, QStringList{key("unabletoopencamera")});
        QCOMPARE(host()->alertDialog()->message.value(), key("unabletoopencamera"));
    }

    void voiceNotesUpToFiveMegabytes()
    {
        auto ben = peer(m_server.port(), QStringLiteral("ben"));
        QTemporaryDir dir;
        // One byte over the limit, and a file that is not there: refused before any upload.
        m_view->uploadAudioFromRecorder(writeFile(dir, QStringLiteral("big.wav"), chat::ChatMessage::MAX_VIDEO_SIZE + 1), 9);
        // Compared literally and not through key(): this message is a fixed text, so the test has
        // to repeat it to the letter.
        QCOMPARE(m_alerts.last(), QStringLiteral("Couldn't upload file. Max file fize is 5MB"));
        m_view->uploadAudioFromRecorder(dir.filePath(QStringLiteral("none.wav")), 9);
        QCOMPARE(m_alerts.last(), QStringLiteral("Audio file not found"));
        // Both refusals were decided on the client, before a request was made.
        QCOMPARE(m_standin->server().requestsTo(VideoPath).size(), 0);

        // Exactly the limit goes, with its percentage shown as it is sent.
        QStringList shown;
        // Records each change of the progress text. The notifier has to be kept in a variable,
        // because the subscription ends when it is destroyed.
        QPropertyNotifier watch = host()->progressDialog()->message.addNotifier(
            [&] { shown << host()->progressDialog()->message.value(); });
        // The limit itself is allowed: MAX_VIDEO_SIZE bytes go through, one more was refused
        // above.
        const QString path = writeFile(dir, QStringLiteral("limit.wav"), chat::ChatMessage::MAX_VIDEO_SIZE);
        m_view->openAttachmentDialog();
        m_view->uploadAudioFromRecorder(path, 75);
        QVERIFY(QTest::qWaitFor([&] { return m_view->model()->rowCount() == 1; }, 10000));
        QCOMPARE(shown.first(), key("uploadingaudio") + QLatin1Char('\n') + key("pleasewait"));
        // The opening text and at least one percentage; fewer would mean that progress was never
        // reported.
        QVERIFY2(shown.size() >= 2, qPrintable(shown.join(QLatin1Char(','))));
        QCOMPARE(shown.last(), key("uploadingaudio") + QStringLiteral(" 100%"));
        // Skips the opening text, which has no percentage, and checks that the rest end in one.
        for (const QString& s : shown.mid(1))
            QVERIFY(QRegularExpression(QStringLiteral(" \\d{1,3}%$")).match(s).hasMatch());
        QVERIFY(!host()->progressDialog()->isOpen());
        QCOMPARE(m_view->currentState(), chat::ChatMessage::chattingState);
        const auto uploads = m_standin->server().requestsTo(VideoPath);
        QCOMPARE(uploads.size(), 1);
        // Voice notes travel over the video endpoint and under its field name, though the message
        // sent afterwards is of type AUDIO.
        QCOMPARE(uploads[0].parts[0].name, QStringLiteral("video_file"));
        QCOMPARE(uploads[0].parts[0].body.size(), chat::ChatMessage::MAX_VIDEO_SIZE);
        const auto body = m_view->model()->items().last().chatMessageBody;
        QCOMPARE(*body->message_type, ChatMessageType::AUDIO);
        QCOMPARE(*body->duration, QStringLiteral("75"));
        // A voice note has no picture of its own, so the thumbnail repeats the file's id.
        QCOMPARE(*body->video_thumb, *body->video_url);
        // The recording stays where the recorder wrote it.
        QVERIFY(QFile::exists(path));
        QVERIFY(QTest::qWaitFor([&] { return !ben->messages.isEmpty(); }, 5000));

        // The server refuses more than 5 MB on its own side too.
        m_view->uploadAudio(writeFile(dir, QStringLiteral("big2.wav"), chat::ChatMessage::MAX_VIDEO_SIZE + 1), 3);
        // uploadAudio() does not make the size check of uploadAudioFromRecorder(), so this file
        // reaches the server and is refused there. The text is part of the condition, so another
        // alert would not satisfy the wait.
        QVERIFY(QTest::qWaitFor([&] { return host()->alertDialog()->isOpen() &&
                                             host()->alertDialog()->message.value() == QStringLiteral("Max file size is 5MB"); }, 10000));
        QCOMPARE(m_view->model()->rowCount(), 1);

        // A transfer error.
        host()->closeAlertDialog();
        StandinBehaviour drop;
        drop.close = true;
        m_standin->server().setBehaviour(VideoPath, drop);
        m_view->uploadAudio(path, 3);
        // The alert was closed above, so an open one now belongs to this transfer.
        QVERIFY(QTest::qWaitFor([&] { return host()->alertDialog()->isOpen(); }, 10000));
        // For audio the alert is the translated text alone, while a failed photo adds the error
        // after a colon.
        QCOMPARE(host()->alertDialog()->message.value(), key("unabletouploadaudio"));
        // One success and several failures leave a single stored message.
        QCOMPARE(storedTypes(), QStringList{ChatMessageType::AUDIO});
    }

    // Uploads a file as a voice note of the open view; its video_id.
    QString uploadNote(const QString& path)
    {
        // Waits for one row more than there was, so it can be called several times in a test. On a
        // timeout the result is empty, which callers check for.
        const int before = m_view->model()->rowCount();
        m_view->uploadAudio(path, 2);
        if (!QTest::qWaitFor([&] { return m_view->model()->rowCount() == before + 1; }, 10000))
            return {};
        return m_view->model()->items().last().chatMessageBody->video_url.value_or(QString());
    }

    // Clicks where the list's delegate says the play mark is, so drawing and hit area are tested
    // together. The list must be shown and the row scrolled into view. QtTest does not run it as a
    // test despite its place among the slots, because it takes parameters.
    static void tapPlayMark(chat::ChatMessage& view, int row)
    {
        auto* renderer = static_cast<chat::ChatMessageListItemRenderer*>(view.chatList->itemDelegate());
        const QRect mark = renderer->playMarkRect(view.model()->index(row));
        QVERIFY(!mark.isEmpty());
        QTest::mouseClick(view.chatList->viewport(), Qt::LeftButton, {}, mark.center());
    }

    // The server's request log is searched by path, so scheme and host are cut off the player's
    // address.
    static QString mediaPath(const QString& id)
    {
        return QUrl(chat::ChatMediaPlayer::mediaAddress(id)).path();
    }

    void storedVoiceNotesPlayOneAtATime()
    {
        QTemporaryDir dir;
        // Four seconds leave time to stop this note and switch away while it still plays; the
        // second lasts one second, so its natural end comes soon.
        const QString first = uploadNote(writeTone(dir, QStringLiteral("a.wav"), 4));
        const QString second = uploadNote(writeTone(dir, QStringLiteral("b.wav"), 1));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // Forgets the uploads, so the counts below are about playback.
        m_standin->server().clearRequests();

        // A new view of the room shows the stored rows.
        chat::ChatMessage view(m_manager.get());
        view.resize(500, 600);
        view.setChatRoomData(QStringLiteral("1002"), Ben, QStringLiteral("Ben"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.model()->rowCount(), 2);
        // The player tells which row plays by the address of its body, so the tests compare
        // pointers and not contents.
        const auto body = [&](int row) { return view.model()->items().at(row).chatMessageBody.get(); };
        chat::ChatMediaPlayer* player = view.mediaPlayer;
        // A stream that exists may still be loading. Its clock passing the given time shows that
        // sound is really advancing.
        const auto playingFor = [&](double seconds) {
            return QTest::qWaitFor([&] { return player->stream() && player->stream()->time() > seconds; }, 8000);
        };

        // A tap plays the note from the server's message media; a second tap stops it.
        tapPlayMark(view, 0);
        QCOMPARE(player->playing(), body(0));
        QVERIFY(playingFor(0.3));
        QCOMPARE(m_standin->server().requestsTo(mediaPath(first)).size(), 1);
        tapPlayMark(view, 0);
        // Stopping takes effect within the click: both the row and the stream are gone without a
        // wait.
        QCOMPARE(player->playing(), nullptr);
        QVERIFY(!player->stream());

        // Another row's tap stops the first and plays its own, which stops at its end.
        tapPlayMark(view, 0);
        QVERIFY(playingFor(0.2));
        // Becomes null when the first stream is destroyed. That may happen a little after the
        // switch, so it is waited for below.
        QPointer<NetStream> old = player->stream();
        tapPlayMark(view, 1);
        QCOMPARE(player->playing(), body(1));
        QVERIFY(QTest::qWaitFor([&] { return !old; }, 2000));
        QVERIFY(playingFor(0.2));
        QCOMPARE(m_standin->server().requestsTo(mediaPath(second)).size(), 1);
        // Nobody taps here: the one-second note has to end by itself and clear the player.
        QVERIFY(QTest::qWaitFor([&] { return !player->playing(); }, 6000));
        QVERIFY(!player->stream());

        // Leaving the conversation stops what plays.
        tapPlayMark(view, 1);
        QVERIFY(player->playing());
        view.hide();
        QCOMPARE(player->playing(), nullptr);
        QVERIFY(m_alerts.isEmpty());
    }

    void aVideoPlaysOverTheListAndFailuresSaySo()
    {
        QTemporaryDir dir;
        QString error;
        const QString film = dir.filePath(QStringLiteral("clip.mp4"));
        // Two seconds of a generated test pattern. The faststart flag puts the index at the front
        // of the file, so playback can begin before the whole file has arrived.
        QVERIFY2(mediatest::runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("testsrc=size=320x180:rate=25"), QStringLiteral("-t"),
                                       QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                       QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                       QStringLiteral("-movflags"), QStringLiteral("+faststart"), film},
                                      &error),
                 qPrintable(error));
        // The voice note path is used just to get the film onto the server; its id then goes into
        // a video message built by hand.
        const QString id = uploadNote(film);
        QVERIFY(!id.isEmpty());
        // A peer's video row and two rows whose file is not there or not the server's.
        auto video = ChatMessageBodyModel::makeAudio(QStringLiteral("v1"), id, 2);
        video->message_type = ChatMessageType::VIDEO;
        ChatMessageItem item;
        item.account_id = QStringLiteral("1002");
        item.chatMessageBody = video;
        // Copies the sender's details and replaces the body, so the three rows differ in what they
        // play.
        ChatMessageItem missing = item;
        missing.chatMessageBody = ChatMessageBodyModel::makeAudio(QStringLiteral("v2"), QStringLiteral("m999.wav"), 2);
        ChatMessageItem foreign = item;
        foreign.chatMessageBody = ChatMessageBodyModel::makeAudio(QStringLiteral("v3"), QStringLiteral("http://elsewhere.test/a.wav"), 2);
        chat::ChatMessage view(m_manager.get());
        connect(&view, &chat::ChatMessage::alertRequested, this, [this](const QString& m) { m_alerts << m; });
        // Puts the rows straight into the model, past the database and the connection, as no room
        // is set on this view.
        view.model()->setItems({item, missing, foreign});
        view.resize(500, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        tapPlayMark(view, 0);
        // A frame that is not null shows that the picture was decoded, which a visible surface
        // alone would not.
        QVERIFY(QTest::qWaitFor([&] { return !view.videoSurface->currentFrame().isNull(); }, 8000));
        QVERIFY(view.videoSurface->isVisible());
        QCOMPARE(view.videoSurface->width(), view.chatList->width());
        // A tap on the picture stops it.
        QTest::mouseClick(view.videoSurface, Qt::LeftButton);
        QCOMPARE(view.mediaPlayer->playing(), nullptr);
        QVERIFY(view.videoSurface->isHidden());

        // A missing file and an address on another host end alike: one alert with the same text,
        // and nothing left playing. The list is cleared first so that the exact comparison holds
        // for both.
        for (int row : {1, 2}) {
            m_alerts.clear();
            tapPlayMark(view, row);
            QVERIFY(QTest::qWaitFor([&] { return !m_alerts.isEmpty(); }, 8000));
            QCOMPARE(m_alerts, QStringList{key("unabletoplaymessage")});
            QCOMPARE(view.mediaPlayer->playing(), nullptr);
        }
        QVERIFY(m_standin->server().requestsTo(QStringLiteral("/a.wav")).isEmpty());
    }

    void thePanelPlaysTheRowsOfItsOpenConversation()
    {
        QTemporaryDir dir;
        QVERIFY(!uploadNote(writeTone(dir, QStringLiteral("a.wav"), 2)).isEmpty());
        m_panel->setConnectionManager(m_manager.get());
        // The panel makes a conversation view of its own here, beside m_view, and fills it from
        // the row the upload stored.
        m_panel->openChatMessage(QStringLiteral("1002"), Ben, QStringLiteral("Ben"));
        chat::ChatMessage* open = m_panel->openedChatMessageView();
        QVERIFY(open);
        QCOMPARE(open->model()->rowCount(), 1);
        // A copy of the item, but its body is the one in the model, so the pointer comparison
        // below still works.
        const ChatMessageItem stored = open->model()->items().first();
        // The row's tap reaches the panel, which plays it in the open conversation.
        QSignalSpy taps(open, &chat::ChatMessage::chatItemImageClicked);
        open->onItemImageClicked(stored);
        QCOMPARE(taps.size(), 1);
        // The test calls just the view's handler. That the row plays shows that the panel received
        // the signal and passed it on to the player.
        QCOMPARE(open->mediaPlayer->playing(), stored.chatMessageBody.get());
        // The same row again: the panel's handler toggles, so this call stops it.
        m_panel->onChatItemImageClicked(stored);
        QCOMPARE(open->mediaPlayer->playing(), nullptr);
    }

    // Takes pictures of a conversation with all the row types, for people to look at. The media
    // are uploaded for real first, so that thumbnails and playback have something to load.
    void review()
    {
        const ReviewShot shot(QStringLiteral("chat"));
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        // Two pictures on the chat server, as a photo upload would leave them.
        QStringList ids;
        for (const QColor& c : {QColor(0x3a7bd5), QColor(0xd5793a)}) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(c);
            QPainter p(&picture);
            p.setBrush(Qt::white);
            p.drawEllipse(QPoint(160, 120), 70, 70);
            p.end();
            const QByteArray jpeg = TestImages::encoded(picture, "JPG");
            m_view->setGalleryPicker(new TestPicker(true, jpeg));
            m_view->pickPictureFromGallery();
            // ids still has its size from before this picture, so the wait is for one row, then
            // two. The closed dialog is part of the condition so that the next upload starts
            // cleanly.
            QVERIFY(QTest::qWaitFor([&] { return !host()->progressDialog()->isOpen() && m_view->model()->rowCount() == ids.size() + 1; }, 5000));
            ids << *m_view->model()->items().last().chatMessageBody->image_url;
        }
        // A voice note and a video on the chat server too, to be played.
        QTemporaryDir media;
        // The note lasts 30 seconds and the film 20, long enough to be still playing when the
        // pictures are taken.
        const QString note = uploadNote(writeTone(media, QStringLiteral("n.wav"), 30));
        QString error;
        const QString film = media.filePath(QStringLiteral("clip.mp4"));
        QVERIFY2(mediatest::runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("smptebars=size=320x180:rate=25"), QStringLiteral("-t"),
                                       QStringLiteral("20"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                       QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), film},
                                      &error),
                 qPrintable(error));
        const QString clip = uploadNote(film);
        QVERIFY(!note.isEmpty() && !clip.isEmpty());
        // The uploads above left rows of their own, which are removed so that the table holds just
        // the seven stored below.
        SqlDataManager::instance()->doRawQuery(QStringLiteral("DELETE FROM ChatMessages"));
        storeGroup(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"));
        // Stores a row of the group. The order of the calls below gives the row numbers used
        // later: the video is row 2 and Ben's voice note row 3.
        const auto store = [](const QString& account, const QString& name, const ChatMessageBodyModelPtr& body) {
            ChatMessageProxy row;
            row.chat_room_id = QStringLiteral("g1@conference.localhost");
            row.chat_message_id = *body->message_id;
            row.chat_type = body->message_type.value_or(QString());
            row.chat_message_body = body->toXML();
            row.account_id = account;
            row.account_name = name;
            row.timestamp = QStringLiteral("1");
            QVERIFY(row.save().ok);
        };
        store(QStringLiteral("1002"), QStringLiteral("Ben"), ChatMessageBodyModel::makeText(QStringLiteral("1"), QStringLiteral("Photos from last night?")));
        store(QStringLiteral("1001"), QStringLiteral("Ana"), ChatMessageBodyModel::makeImage(QStringLiteral("2"), ids[0]));
        auto video = ChatMessageBodyModel::makeAudio(QStringLiteral("3"), clip, 20);
        video->message_type = ChatMessageType::VIDEO;
        video->image_thumb = ids[1];
        store(QStringLiteral("1003"), QStringLiteral("Carol"), video);
        store(QStringLiteral("1002"), QStringLiteral("Ben"), ChatMessageBodyModel::makeAudio(QStringLiteral("4"), note, 30));
        // Just over an hour, 1:00:01, to show how a long duration is laid out. The row is drawn
        // and never played, so its id needs no file.
        store(QStringLiteral("1001"), QStringLiteral("Ana"), ChatMessageBodyModel::makeAudio(QStringLiteral("5"), QStringLiteral("a-2"), 3601));
        auto other = ChatMessageBodyModel::makeText(QStringLiteral("6"), QStringLiteral("x"));
        // A type the client has no constant for here; the row must still be listed, which the
        // count of seven below confirms.
        other->message_type = QStringLiteral("sticker");
        store(QStringLiteral("1003"), QStringLiteral("Carol"), other);
        store(QStringLiteral("1001"), QStringLiteral("Ana"), ChatMessageBodyModel::makeText(QStringLiteral("7"), QStringLiteral("Lovely, thanks!")));

        ReviewBackdrop root;
        root.resize(1280, 720);
        PanelFrame panel(&root);
        panel.setTitle(QStringLiteral("Chat"));
        panel.setGeometry(700, 20, 560, 680);
        chat::ChatMessage view(m_manager.get());
        panel.content()->addWidget(&view, 1);
        IndexView::fillPanel(&panel);
        view.setChatRoomData(QStringLiteral("G1"), QStringLiteral("g1@conference.localhost"), QStringLiteral("Film club"), true);
        QCOMPARE(view.model()->rowCount(), 7);
        root.show();
        auto* renderer = static_cast<chat::ChatMessageListItemRenderer*>(view.chatList->itemDelegate());
        // Thumbnails arrive in the background after the rows are painted, so each round lets
        // replies in and repaints until both are there. Otherwise the picture could show empty
        // frames.
        QVERIFY(QTest::qWaitFor([&] {
            QCoreApplication::processEvents();
            view.chatList->viewport()->repaint();
            return !renderer->thumbnails()->image(chat::ChatMessageListItemRenderer::getResizedImageURL(ids[0])).isNull() &&
                   !renderer->thumbnails()->image(chat::ChatMessageListItemRenderer::getResizedImageURL(ids[1])).isNull();
        }, 5000));
        shot.save(&root, QStringLiteral("conversation_every_type"));
        // The first picture shows the end of the conversation, so a second one is taken from its
        // top.
        view.chatList->scrollToTop();
        shot.save(&root, QStringLiteral("conversation_every_type_top"));
        view.openAttachmentDialog();
        shot.save(&root, QStringLiteral("conversation_attachment"));
        view.closeAttachmentDialog();
        // Ben's voice note playing (its stop mark), then Carol's video over the list.
        view.chatList->scrollToBottom();
        // Row 3 is Ben's voice note. The list was scrolled first because a mark outside the
        // viewport cannot be clicked.
        tapPlayMark(view, 3);
        QVERIFY(QTest::qWaitFor([&] { return view.mediaPlayer->stream() && view.mediaPlayer->stream()->time() > 0.2; }, 8000));
        view.chatList->viewport()->repaint();
        shot.save(&root, QStringLiteral("conversation_voice_note_playing"));
        // Brings Carol's video into view. The tap on it also ends the voice note, since one item
        // plays at a time.
        view.chatList->scrollTo(view.model()->index(2));
        tapPlayMark(view, 2);
        // Waits for the clock as well as a decoded frame, so the picture shows the film and not a
        // blank surface.
        QVERIFY(QTest::qWaitFor([&] { return view.mediaPlayer->stream() && view.mediaPlayer->stream()->time() > 0.5 &&
                                             !view.videoSurface->currentFrame().isNull(); }, 8000));
        shot.save(&root, QStringLiteral("conversation_video_playing"));
        view.mediaPlayer->stop();
        // Takes the view off the panel's widgets, as it lives on the stack and must not be deleted
        // by a parent.
        view.setParent(nullptr);
    }

    void anUploadOutlivesItsView()
    {
        QTemporaryDir dir;
        StandinBehaviour slow;
        // Holds the answer back for 400 ms, so that the view is certainly gone before it comes.
        slow.delayMs = 400;
        m_standin->server().setBehaviour(VideoPath, slow);
        m_view->uploadAudio(writeFile(dir, QStringLiteral("n.wav"), 2000), 4);
        // Removes the view from its panel in mid-upload and clears m_view, so cleanup() does not
        // delete it a second time.
        delete m_view;
        // The message is stored after the server's answer, so the upload must carry what it needs
        // to send it and not rely on the view.
        QVERIFY(QTest::qWaitFor([&] { return !storedTypes().isEmpty(); }, 5000));
        QCOMPARE(storedTypes(), QStringList{ChatMessageType::AUDIO});
        QVERIFY(!FriendProxy(QStringLiteral("1002")).last_chat_time.value_or(QString()).isEmpty());
        // The dialog belongs to the panel, which is still there, so the finished upload has to
        // close it even without its view.
        QVERIFY(!host()->progressDialog()->isOpen());
    }
};

QTEST_MAIN(TestConversationMedia)
#include "tst_ConversationMedia.moc"
