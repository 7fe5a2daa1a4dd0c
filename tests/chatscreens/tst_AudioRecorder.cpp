// The voice-note recorder with generated samples in place of a microphone.
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/chat/AudioRecorderComponent.h"
#include "client/chat/AudioRecorderEvent.h"
#include "client/chat/AudioSampleSource.h"
#include "client/chat/WavFile.h"
#include "foundation/manager/LanguageManager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {
// Samples made on demand: a tone at a fixed level, pushed by the test.
class GeneratedSampleSource : public AudioSampleSource
{
public:
    // Read through isAvailable(). Overlay sets it before it builds the component, so the view sees
    // the choice from its construction on.
    bool available = true;
    // Counts calls of start(), so a test can prove that a recording attempt did not reach the
    // source at all.
    int starts = 0;
    // Follows the last call of start() or stop(). push() does not look at it: samples are emitted
    // whether or not the source was started.
    bool running = false;
    bool isAvailable() const override { return available; }
    void start() override
    {
        ++starts;
        running = true;
    }
    void stop() override { running = false; }
    // Seconds of a 440 Hz tone at half level, in batches of 100 ms.
    void push(double seconds)
    {
        // Rounded, because a product such as 2.9 * 44100 can land just below 127890 in binary, and
        // a plain cut would then lose one sample.
        const int total = int(std::lround(seconds * SAMPLE_RATE));
        for (int done = 0; done < total;) {
            QList<float> batch;
            // The last batch takes what is left, so a length that is no multiple of 100 ms still
            // gives exactly total samples. The inner loop advances done, which is why the outer
            // loop has no step of its own.
            const int n = qMin(SAMPLE_RATE / 10, total - done);
            for (int i = 0; i < n; ++i, ++done)
                batch << float(0.5 * std::sin(2 * M_PI * 440 * (m_t++) / SAMPLE_RATE));
            // The tests read the label straight after push(), without running an event loop, so
            // they depend on the receivers running inside this emit.
            Q_EMIT samplesCaptured(batch);
        }
    }

private:
    // Runs on across batches and across calls of push(), so the tone has no jump in phase at a
    // batch border. It starts at 0 for each new source, which lets writesTheWavFile() predict the
    // value of sample 25.
    qint64 m_t = 0;
};

// Reads a little-endian header field whatever the byte order of the host. There is no bounds
// check: the caller has to know that the array reaches at least four bytes past the offset, which
// the size check in writesTheWavFile() settles first.
quint32 u32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
} // namespace

class TestAudioRecorder : public QObject
{
    Q_OBJECT

    struct Overlay
    {
        // Declared before view because members are destroyed in reverse order: the view holds a
        // plain pointer to the source and has to go first.
        GeneratedSampleSource source;
        std::unique_ptr<AudioRecorderComponent> view;
        QStringList closes;
        QList<QPair<QString, int>> finished;
        // The listeners below capture this, so an Overlay must stay where it was built. Its
        // QObject member already rules out copying and moving.
        explicit Overlay(bool mic = true)
        {
            source.available = mic;
            view = std::make_unique<AudioRecorderComponent>(nullptr, &source);
            view->resize(1280, 720);
            view->addEventListener(AudioRecorderComponent::CLOSE,
                                   [this](const Event& e) { closes << e.type(); });
            view->addEventListener(AudioRecorderEvent::RECORD_FINISHED, [this](const Event& e) {
                // The cast is unchecked and rests on RECORD_FINISHED being dispatched with an
                // AudioRecorderEvent.
                const auto& r = static_cast<const AudioRecorderEvent&>(e);
                finished << qMakePair(r.audioPath, r.duration);
            });
            view->show();
        }
    };

    // Gives an empty list for a missing folder as well, so the "no file" checks hold whether or
    // not the recorder got as far as creating it.
    static QStringList voiceNotes()
    {
        return QDir(AudioRecorderComponent::audioFolder()).entryList(QDir::Files);
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and before every data row, so each one starts
    // with no voice notes on disk.
    void init()
    {
        QDir(AudioRecorderComponent::audioFolder()).removeRecursively();
        // Handles the other thing that can stand at this path: a plain file, left by
        // aFileThatCannotBeWrittenIsReported() when a failed check ends it early.
        // removeRecursively() above deals with a directory.
        QFile::remove(AudioRecorderComponent::audioFolder());
    }

    void writesTheWavFile()
    {
        Overlay o;
        QVERIFY(!o.view->btnStop->isEnabled());
        o.view->startRecording();
        QVERIFY(o.view->isRecording.value());
        QVERIFY(o.view->btnStop->isEnabled());
        o.source.push(5.0);
        QCOMPARE(o.view->seekBarStart->text(), QStringLiteral("00:05"));
        o.view->stopRecording();
        QVERIFY(!o.view->isRecording.value());
        QCOMPARE(o.finished.size(), 1);
        QCOMPARE(o.finished.first().second, 5);
        QVERIFY(o.closes.isEmpty());
        const QString path = o.finished.first().first;
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(AudioRecorderComponent::audioFolder()).absoluteFilePath());
        QVERIFY(QFileInfo(path).fileName().endsWith(QLatin1String(".wav")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray wav = f.readAll();
        // Five seconds of 16-bit mono: 5 * 44100 * 2 = 441000 bytes, so the whole file has 441044
        // with its 44-byte header.
        const quint32 data = 5 * 44100 * 2;
        QCOMPARE(wav.size(), qsizetype(44 + data));
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the first eight bytes of the file: 44 - 8 = 36 header bytes
        // plus the data, here 441036.
        QCOMPARE(u32(wav, 4), 36 + data);
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(u32(wav, 16), 16u);
        QCOMPARE(u16(wav, 20), quint16(1));
        QCOMPARE(u16(wav, 22), quint16(1));
        QCOMPARE(u32(wav, 24), 44100u);
        // Bytes per second: 44100 samples of 2 bytes. It has to agree with the rate before it and
        // the block size after it, or players misjudge the length.
        QCOMPARE(u32(wav, 28), 88200u);
        QCOMPARE(u16(wav, 32), quint16(2));
        QCOMPARE(u16(wav, 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(u32(wav, 40), data);
        // Sample 25 of the tone: 0.5 sin(2 pi 440 25 / 44100) times 32767, cut toward zero.
        const qint16 s25 = qFromLittleEndian<qint16>(wav.constData() + 44 + 50);
        // Sample 25 sits close to the peak, at 440 * 25 / 44100 = 0.249 of a cycle, so the product
        // is about 16383.4. The fraction is far enough from a whole number that computing the sine
        // in float here and in double in push() gives the same 16383. Its byte offset is 44 + 25 *
        // 2.
        QCOMPARE(s25, qint16(0.5f * std::sin(float(2 * M_PI * 440 * 25 / 44100.0)) * 32767.0f));
    }

    void pcmConversion()
    {
        // Both ends scale by 32767, so full negative level gives -32767 and not the lowest qint16.
        QCOMPARE(WavFile::toPcm16(1.0f), qint16(32767));
        QCOMPARE(WavFile::toPcm16(-1.0f), qint16(-32767));
        // 0.5 * 32767 = 16383.5 is cut toward zero, which is why the negative half gives -16383
        // and not -16384.
        QCOMPARE(WavFile::toPcm16(0.5f), qint16(16383));
        QCOMPARE(WavFile::toPcm16(-0.5f), qint16(-16383));
        // Levels beyond full scale are clamped to the ends; a bare cast would overflow the 16
        // bits.
        QCOMPARE(WavFile::toPcm16(1.7f), qint16(32767));
        QCOMPARE(WavFile::toPcm16(-3.0f), qint16(-32767));
    }

    void durationAndLabel_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("label");
        // 2.9 s separates cutting from rounding: the label and the reported duration both have to
        // say 2. The rows of 75 and 125 s check the carry into minutes.
        QTest::newRow("2.9 s") << 2.9 << "00:02";
        QTest::newRow("42 s") << 42.0 << "00:42";
        QTest::newRow("75 s") << 75.0 << "01:15";
        QTest::newRow("125 s") << 125.0 << "02:05";
    }

    void durationAndLabel()
    {
        QFETCH(double, seconds);
        QFETCH(QString, label);
        Overlay o;
        o.view->startRecording();
        o.source.push(seconds);
        QCOMPARE(o.view->seekBarStart->text(), label);
        o.view->stopRecording();
        QCOMPARE(o.finished.size(), 1);
        QCOMPARE(o.finished.first().second, int(seconds));
    }

    // Tells the two kinds of restart apart: a new recording drops the samples so far, a status
    // change resets just the count that is shown.
    void recordingAgainStartsFromZero()
    {
        Overlay o;
        o.view->startRecording();
        o.source.push(3.0);
        // Started again without a stop. The three seconds before this must vanish; had they been
        // kept, the file would hold six seconds instead of three.
        o.view->startRecording();
        o.source.push(1.0);
        // A change of the microphone's status restarts the count, not the samples.
        Q_EMIT o.source.statusChanged();
        o.source.push(2.0);
        QCOMPARE(o.view->seekBarStart->text(), QStringLiteral("00:02"));
        o.view->stopRecording();
        // One second before the status change and two after it: 44 + 3 * 44100 * 2 = 264644 bytes,
        // although the label says 00:02.
        QCOMPARE(QFileInfo(o.finished.first().first).size(), qint64(44 + 3 * 44100 * 2));
    }

    // Each way of closing gets its own Overlay in its own block, so the recorded events of one
    // cannot count for the next.
    void closing()
    {
        {
            // While recording: no file, no report, one close.
            Overlay o;
            o.view->startRecording();
            o.source.push(1.0);
            o.view->closeAudioRecorder();
            // The second call must not dispatch another CLOSE; an owner that removes the recorder
            // on that event would otherwise do so twice.
            o.view->closeAudioRecorder();
            QCOMPARE(o.closes, QStringList{AudioRecorderComponent::CLOSE});
            QVERIFY(o.finished.isEmpty());
            QVERIFY(!o.view->isRecording.value());
            QVERIFY(!o.source.running);
            QVERIFY(voiceNotes().isEmpty());
        }
        {
            // A tap beside the box, before any recording.
            Overlay o;
            QTest::mouseClick(o.view->closeArea, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(o.closes.size(), 1);
        }
        {
            // BACK.
            Overlay o;
            QTest::keyClick(o.view.get(), Qt::Key_Escape);
            // Polls for up to a second, so the key press may lead to the close at once or through
            // the event loop.
            QVERIFY(QTest::qWaitFor([&] { return o.closes.size() == 1; }, 1000));
            QVERIFY(voiceNotes().isEmpty());
        }
    }

    void withoutAMicrophoneOnlyClosing()
    {
        Overlay o(false);
        QVERIFY(!o.view->btnRecord->isEnabled());
        // Called directly, past the disabled button: startRecording() itself has to refuse when
        // the source is unavailable, and stopRecording() has to cope with a recording that never
        // began.
        o.view->startRecording();
        o.view->stopRecording();
        QCOMPARE(o.source.starts, 0);
        QVERIFY(o.finished.isEmpty());
        QCOMPARE(o.view->statusLabel->text(),
                 LanguageManager::instance().getTranslation(QStringLiteral("nomicrophone")));
        o.view->closeAudioRecorder();
        QCOMPARE(o.closes.size(), 1);
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        // A file where the folder should be.
        QDir().mkpath(QFileInfo(AudioRecorderComponent::audioFolder()).absolutePath());
        QFile blocker(AudioRecorderComponent::audioFolder());
        // Opening for writing creates the empty file. With it in place the path cannot become a
        // folder, so saving the note fails in the recorder and not in the test.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Overlay o;
        o.view->startRecording();
        o.source.push(1.0);
        o.view->stopRecording();
        QVERIFY(o.finished.isEmpty());
        QCOMPARE(o.view->statusLabel->text(),
                 LanguageManager::instance().getTranslation(QStringLiteral("unabletosaverecording")));
        QFile::remove(AudioRecorderComponent::audioFolder());
    }

    // Saves pictures for a person to look at; nothing in them is compared. Without the output
    // folder the test counts as skipped, not passed.
    void review()
    {
        const ReviewShot shot(QStringLiteral("chat"));
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        ReviewBackdrop root;
        root.resize(1280, 720);
        GeneratedSampleSource source;
        // A child of root although it lives on the stack. That works because it is declared after
        // root: it is destroyed first and takes itself out of root's children, so root does not
        // delete it.
        AudioRecorderComponent view(&root, &source);
        view.setGeometry(root.rect());
        root.show();
        shot.save(&root, QStringLiteral("voice_recorder_ready"));
        view.startRecording();
        source.push(12.0);
        shot.save(&root, QStringLiteral("voice_recorder_recording"));
        // Closes instead of stopping, so the twelve seconds are dropped and no voice note is left
        // behind.
        view.closeAudioRecorder();
    }
};

// The Q_OBJECT class is defined in a .cpp, so its generated moc code has to be included after it,
// or linking fails.
QTEST_MAIN(TestAudioRecorder)
#include "tst_AudioRecorder.moc"
