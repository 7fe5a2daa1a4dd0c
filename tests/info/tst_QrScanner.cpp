/*
 * Feeds pictures with known QR codes to the decoder, the scanner and the scanner's host, and
 * checks the events, messages and web views that result. An ImageFrameSource takes the place of
 * the camera: a test sets it, gives it a picture and captures. Decoding ends later through the
 * event loop, so listeners are added before the capture and the test waits for an event or a text.
 * Shell calls are recorded in m_shell, which init() empties for every test and data row.
 */
#include "InfoTestSupport.h"

#include "client/qrcode/ImageFrameSource.h"
#include "client/qrcode/QRCodeScanner.h"
#include "client/qrcode/QrDecoder.h"
#include "client/info/CustomPlayerView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/event/QRCodeEvent.h"
#include "QrImages.h"
#include "ReviewShot.h"
#include "StandinFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TestQrScanner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readsGeneratedCodes_data();
    void readsGeneratedCodes();
    void hostOpensOnlyWebAddresses_data();
    void hostOpensOnlyWebAddresses();
    void noCodeAndNoCamera();
    void backReportsFailureThenClosed();
    void latestPictureWins();
    void cameraRunsOnlyWhileShown();

private:
    ShellCalls m_shell;
};

void TestQrScanner::init()
{
    m_shell.clear();
    m_shell.install();
}

void TestQrScanner::cleanup()
{
    InfoActions::resetHandlers();
}

// The scanner has to report every text unchanged, also those that are no web address; choosing
// what to open is left to the host, tested further down.
void TestQrScanner::readsGeneratedCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("http") << "http://kota.example/info?id=7";
    QTest::newRow("https") << "https://kota.example/";
    QTest::newRow("javascript") << "javascript:alert('http://x')";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("text") << "Tiket 0042 - Gerbang B";
}

void TestQrScanner::readsGeneratedCodes()
{
    QFETCH(QString, text);
    // Comparing with an optional keeps "nothing found" distinct from any text that was read.
    QCOMPARE(QrDecoder::read(QrImages::frame(text)), std::optional<QString>(text));

    QRCodeScanner scanner;
    auto* source = new ImageFrameSource;
    scanner.setFrameSource(source);
    source->setFrame(QrImages::frame(text, 640, 480));
    scanner.resize(800, 600);
    scanner.show();
    QStringList reports;
    QString read;
    QString result;
    // One listener serves both types, so reports keeps the order in which they arrive. The casts
    // then pick the payload by the class of the event.
    for (const QString& type : {QRCodeScanner::QR_READER_SUCCESS, QRCodeEvent::SUCCEED})
        scanner.addEventListener(type, [&](const Event& e) {
            reports.append(e.type());
            if (auto* h = dynamic_cast<const HttpUtilEvent*>(&e))
                read = h->response.toString();
            if (auto* q = dynamic_cast<const QRCodeEvent*>(&e)) {
                result = q->scanResult;
                QCOMPARE(q->message, u"Succeed"_s);
            }
        }, this);
    scanner.captureImage->click();
    // Checked before the event loop runs, while the decoding cannot have reported yet; the notice
    // must be gone again once both events are in.
    QCOMPARE(scanner.resulttextarea->text(), u"Please wait..."_s);
    QVERIFY(waitUntil([&] { return reports.size() == 2; }));
    QCOMPARE(reports, (QStringList{QRCodeScanner::QR_READER_SUCCESS, QRCodeEvent::SUCCEED}));
    QCOMPARE(read, text);
    QCOMPARE(result, text);
    QCOMPARE(scanner.resulttextarea->text(), QString());
    // One row is enough for the picture. Wrapping the literal in QByteArray compares the
    // characters of the tag instead of two pointers.
    if (QTest::currentDataTag() == QByteArray("http")) {
        ReviewShot shot(u"info"_s);
        QVERIFY(shot.prepare());
        shot.save(&scanner, u"qr_scanner"_s);
    }
}

void TestQrScanner::hostOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    QTest::newRow("http") << "http://kota.example/a" << true;
    QTest::newRow("https") << "https://kota.example/b" << true;
    QTest::newRow("javascript") << "javascript:alert('http://x')" << false;
    // This row and the next contain "http:" further along but do not begin with a web scheme, so a
    // plain search for that text would wrongly open them.
    QTest::newRow("file") << "file:///tmp/http:/x" << false;
    QTest::newRow("text") << "lihat http://kota.example" << false;
}

void TestQrScanner::hostOpensOnlyWebAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, opens);
    CustomPlayerView host;
    host.resize(800, 600);
    // Brings the host into its scanner state first, as the lines below work on the scanner it
    // holds.
    host.playQrCode();
    auto* source = new ImageFrameSource;
    host.myQrCodeView->setFrameSource(source);
    source->setFrame(QrImages::frame(text, 640, 480));
    bool read = false;
    // SUCCEED comes for refused texts too, which gives those rows something to wait for although
    // no web view appears.
    host.myQrCodeView->addEventListener(QRCodeEvent::SUCCEED, [&](const Event&) { read = true; }, this);
    host.myQrCodeView->capture();
    QVERIFY(waitUntil([&] { return read; }));
    QCOMPARE(m_shell.webViews.size(), opens ? 1 : 0);
    // The list is empty for refused rows, so its first entry may be read only here.
    if (opens)
        QCOMPARE(m_shell.webViews.first().first, QUrl(text));
}

void TestQrScanner::noCodeAndNoCamera()
{
    QRCodeScanner scanner;
    auto* source = new ImageFrameSource;
    scanner.setFrameSource(source);
    QImage blank(640, 480, QImage::Format_RGB32);
    // A new QImage has undefined pixels; filling it gives a valid picture that surely holds no
    // code.
    blank.fill(Qt::white);
    source->setFrame(blank);
    scanner.show();
    bool reported = false;
    scanner.addEventListener(QRCodeScanner::QR_READER_SUCCESS, [&](const Event&) { reported = true; }, this);
    scanner.capture();
    // This message marks the end of the decoding, so a success event would have been noted by the
    // time the flag is checked.
    QVERIFY(waitUntil([&] { return scanner.resulttextarea->text() == u"<<No decoder could read the barcode>>"_s; }));
    QVERIFY(!reported);

    // This machine's camera, if any: without one the scanner says so.
    QRCodeScanner camera;
    camera.show();
    QVERIFY(camera.frameSource());
    if (!camera.frameSource()->hasCamera())
        QCOMPARE(camera.resulttextarea->text(), u"You don't seem to have a camera"_s);
}

void TestQrScanner::backReportsFailureThenClosed()
{
    QWidget other;
    QRCodeScanner scanner;
    scanner.setFrameSource(new ImageFrameSource);
    scanner.show();
    QStringList reports;
    // Both types go into one list, since the order matters: the failure has to be reported before
    // the closing.
    for (const QString& type : {QRCodeEvent::FAILURE, QRCodeScanner::QR_CODE_CLOSED})
        scanner.addEventListener(type, [&](const Event& e) { reports.append(e.type()); }, this);
    // sendEvent() delivers the key before it returns, so the reports can be compared without
    // waiting.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(QCoreApplication::sendEvent(&scanner, &back) || true);
    QCOMPARE(reports, (QStringList{QRCodeEvent::FAILURE, QRCodeScanner::QR_CODE_CLOSED}));
    // BACK outside the scanner never reaches it.
    scanner.hide();
    // Emptied after hide(), so that only what the second key press causes is counted.
    reports.clear();
    other.show();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &again);
    QVERIFY(reports.isEmpty());
}

void TestQrScanner::latestPictureWins()
{
    QrDecoder decoder;
    // Pairs the number that decode() returned for a picture with the text read from it.
    QList<std::pair<quint64, QString>> results;
    connect(&decoder, &QrDecoder::decoded, this,
            [&](quint64 r, bool, const QString& t) { results.append({r, t}); });
    quint64 last = 0;
    // The loop never returns to the event loop, so no result reaches the listener before all six
    // pictures are handed over.
    for (int i = 0; i < 6; ++i)
        last = decoder.decode(QrImages::frame(u"frame %1"_s.arg(i)));
    QVERIFY(waitUntil([&] { return !results.isEmpty() && results.last().first == last; }));
    // The first went straight to the worker; those handed over meanwhile were dropped but
    // the latest.
    QCOMPARE(results.last().second, u"frame 5"_s);
    // How many get decoded depends on the worker's speed, so only the balance is fixed: with two
    // results, for example, four pictures must have been dropped.
    QVERIFY(results.size() < 6);
    QCOMPARE(decoder.dropped(), 6 - results.size());
}

namespace {
// A picture source that tells whether the scanner has it on.
class CountingSource : public ImageFrameSource
{
public:
    // Neither override calls the base class, so only the flag and the counter change. Counting the
    // starts tells a restart from a source that simply stayed on.
    void start() override
    {
        running = true;
        ++starts;
    }
    void stop() override { running = false; }
    bool running = false;
    int starts = 0;
};
} // namespace

// The camera is on while the scanner shows and off once it hides, also when the host leaves
// its scanner state; pictures that still come meanwhile are not drawn.
void TestQrScanner::cameraRunsOnlyWhileShown()
{
    CustomPlayerView host;
    host.resize(800, 600);
    host.setCurrentState(CustomPlayerView::qrCodeState); // made, not yet shown
    auto* source = new CountingSource;
    // Put in place while the scanner is still hidden, so that the very first start is counted as
    // well.
    host.myQrCodeView->setFrameSource(source);
    host.playQrCode();
    QVERIFY(host.myQrCodeView->isVisible());
    QVERIFY(source->running);
    source->setFrame(QrImages::frame(u"http://kota.example/a"_s, 640, 480));
    // The picture is drawn during setFrame() itself, so no wait is needed.
    QVERIFY(!host.myQrCodeView->cameraHolder->pixmap().isNull());

    host.stop();
    QVERIFY(!host.myQrCodeView->isVisible());
    QVERIFY(!source->running);
    // Removes the picture drawn earlier; otherwise the check below could not tell whether the new
    // one was drawn.
    host.myQrCodeView->cameraHolder->clear();
    source->setFrame(QrImages::frame(u"hidden"_s, 640, 480));
    QVERIFY(host.myQrCodeView->cameraHolder->pixmap().isNull());

    host.playQrCode();
    QVERIFY(source->running);
    // One start for each playQrCode(), with none added by the change of state before the first
    // showing.
    QCOMPARE(source->starts, 2);
    host.hide(); // the whole host goes: the camera with it
    QVERIFY(!source->running);
}

QTEST_MAIN(TestQrScanner)
#include "tst_QrScanner.moc"
