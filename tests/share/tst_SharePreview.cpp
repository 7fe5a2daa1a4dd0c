// The snapshot share form against the stand-in: the file it writes, the multipart upload's
// fields, every reply, and the temporary folder gone in every case.
#include "../usermenu/UserMenuTestSupport.h"
#include "FakeWebPage.h"
#include "StandinFixture.h"
#include "client/share/ItemShareTypeRenderer.h"
#include "client/views/AlertDialog.h"
#include "client/share/SharePreview.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Program.h"
#include "foundation/services/Config.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>

namespace {
const QString kUpload = QStringLiteral("/api108/v2/services/upload_screenshot");

QImage picture()
{
    QImage img(600, 338, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    return img;
}
} // namespace

class TestSharePreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* root = nullptr;
    SharePreview* form() const { return root->sharePreview; }
    MainController* controller() const { return root->controller(); }

    // Nothing sent but the root container's own menu request.
    bool nothingSent() const
    {
        for (const StandinRequest& r : standin->server().requests())
            if (!r.path.endsWith(QLatin1String("menu/navigation_list")))
                return false;
        return true;
    }

    // Empty means that no alert is open, so a closed one with an old message does not count.
    QString alertText() const
    {
        AlertDialog* a = controller()->alert();
        return a && a->isOpen() ? a->message() : QString();
    }
    // Submits and waits until the upload has ended either way.
    QString submitAndWait()
    {
        // The folder path is the sign that the upload has begun; waiting for the button alone
        // could succeed before anything had started. The path is copied at that point so that the
        // caller can check the folder afterwards. A wait that runs out gives an empty string,
        // which callers should verify.
        form()->submit();
        if (!QTest::qWaitFor([&] { return !form()->tempDirPath().isEmpty(); }, 3000))
            return QString();
        const QString dir = form()->tempDirPath();
        if (!QTest::qWaitFor([&] { return form()->btSubmit->isEnabled() && !form()->uploading(); }, 5000))
            return QString();
        return dir;
    }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        FakeWebPage::install();
    }
    void init()
    {
        freshStart();
        // Emptied before the root opens, so that the one request nothingSent() allows is the one
        // from this start.
        standin->reset();
        setEdition({}, QJsonObject{{QStringLiteral("apps_id"), QStringLiteral("A9")}});
        root = openRoot();
        form()->setImage(picture());
        form()->title->setText(QStringLiteral("Share Snapshot"));
        form()->show();
    }
    void cleanup() { closeRoot(); }
    void cleanupTestCase() { FakeWebPage::install(false); }

    void fileName()
    {
        // The numbers are joined without leading zeros: 2024, 3, 15, 9, 5, 7 gives 2024315957, and
        // the second case ends in a bare 0 for the seconds.
        QCOMPARE(SharePreview::fileName(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7))),
                 QStringLiteral("Screenshot_2024315957.jpg"));
        QCOMPARE(SharePreview::fileName(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 0))),
                 QStringLiteral("Screenshot_2025123123590.jpg"));
    }

    void typesAndTheirRows()
    {
        QCOMPARE(form()->listShareType.size(), 2);
        QCOMPARE(form()->listShareType.at(0).label, QStringLiteral("Facebook"));
        QCOMPARE(form()->listShareType.at(1).id, SharePreview::SHARE_TWITTER);
        QAbstractItemModel* m = form()->shareTypeList->model();
        // Packaged icons, shown at once without a download.
        QVERIFY(!m->index(0, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        QVERIFY(!m->index(1, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        QVERIFY(nothingSent());
        // The first row is selected from the start, so a submit without a choice goes out as
        // Facebook.
        QCOMPARE(form()->shareTypeList->currentIndex().row(), 0);

        QStyleOptionViewItem option;
        // The pointer alone leaves the box invisible; selection gives 0.6, with the pointer still
        // over the row.
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
        QCOMPARE(ItemShareTypeRenderer::boxOpacity(option), 0.0);
        option.state |= QStyle::State_Selected;
        QCOMPARE(ItemShareTypeRenderer::boxOpacity(option), 0.6);
        usermenuShot(root, QStringLiteral("share_snapshot"));
    }

    void noPictureDoesNothing()
    {
        // A null picture must stop submit() before the progress view opens, or the view would stay
        // up with no upload to end it.
        form()->setImage(QImage());
        form()->submit();
        QTest::qWait(50);
        QVERIFY(!controller()->progressView);
        QVERIFY(nothingSent());
    }

    void uploadFieldsWhileNothingPlays()
    {
        // Picks the second row, so the share_type below proves that the selection is sent and not
        // the default.
        form()->shareTypeList->setCurrentIndex(form()->shareTypeList->model()->index(1, 0));
        const QString dir = submitAndWait();
        QVERIFY(!dir.isEmpty());
        const StandinRequest r = standin->server().lastRequestTo(kUpload);
        QCOMPARE(r.header("authorization"), standin->authorization());
        QCOMPARE(r.fields.value(QStringLiteral("share_type")), QStringLiteral("Twitter"));
        // With nothing playing, product_id is still sent, as 0, while channel_type_id is left out
        // altogether.
        QCOMPARE(r.fields.value(QStringLiteral("product_id")), QStringLiteral("0"));
        QCOMPARE(r.fields.value(QStringLiteral("apps_id")), QStringLiteral("A9"));
        QVERIFY(!r.fields.contains(QStringLiteral("channel_type_id")));
        QVERIFY(!r.fields.contains(QStringLiteral("device_id"))); // no common fields
        // If no part has the name image_file this stays empty, and the file name check below
        // fails.
        StandinPart file;
        for (const StandinPart& p : r.parts)
            if (p.name == QLatin1String("image_file"))
                file = p;
        QVERIFY(file.fileName.startsWith(QLatin1String("Screenshot_")));
        QVERIFY(file.fileName.endsWith(QLatin1String(".jpg")));
        QVERIFY(file.body.startsWith("\xFF\xD8")); // a JPEG
        // The two leading bytes could also sit on a cut-off file, so the body is decoded as well.
        QVERIFY(!QImage::fromData(file.body, "JPG").isNull());
        QVERIFY(!QDir(dir).exists());
    }

    void uploadFieldsWhileAProgrammePlays()
    {
        UserActivity::getInstance()->saveLastViewed(std::make_shared<Channel>(
            QJsonObject{{QStringLiteral("channel_id"), QStringLiteral("ch5")},
                        {QStringLiteral("channel_type_id"), 2}}));
        UserActivity::getInstance()->saveLastProgram(std::make_shared<Program>(
            QJsonObject{{QStringLiteral("program_id"), QStringLiteral("pg8")}}));
        // The saved channel and programme count only together with this flag. product_id then
        // comes from the programme, pg8, and channel_type_id from the channel, its number 2
        // arriving as text.
        controller()->isPlaying = true;
        submitAndWait();
        const StandinRequest r = standin->server().lastRequestTo(kUpload);
        QCOMPARE(r.fields.value(QStringLiteral("product_id")), QStringLiteral("pg8"));
        QCOMPARE(r.fields.value(QStringLiteral("channel_type_id")), QStringLiteral("2"));
        QCOMPARE(r.fields.value(QStringLiteral("share_type")), QStringLiteral("Facebook"));
    }

    void everyReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("opened");
        QTest::newRow("share link") << QByteArray() << false << QString() << true;
        // The upload itself worked here, but without a link there is no page to open, so the form
        // stays and says so.
        QTest::newRow("success without link")
            << QByteArray(R"({"rcode":1})") << false
            << "Upload Success but unable to open share link" << false;
        QTest::newRow("refused with message")
            << QByteArray(R"({"rcode":0,"message":"Quota reached"})") << false << "Quota reached"
            << false;
        QTest::newRow("refused without message")
            << QByteArray(R"({"rcode":3})") << false << "Upload Failed!" << false;
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << false << "*" << false;
        QTest::newRow("dropped connection") << QByteArray() << true << "unabletouploadimage"
                                            << false;
    }
    void everyReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(QString, alert);
        QFETCH(bool, opened);
        if (!body.isEmpty())
            standin->server().setAnswer(kUpload, body);
        if (drop)
            standin->server().setBehaviour(kUpload, StandinBehaviour{0, true});
        const QString dir = submitAndWait();
        QVERIFY(!dir.isEmpty());
        // Holds for every row, success or not: the folder goes, the button comes back and the
        // progress view closes.
        QTRY_VERIFY(!QDir(dir).exists());
        QVERIFY(form()->btSubmit->isEnabled());
        QTRY_VERIFY(!controller()->progressView);
        if (opened) {
            // With a link the form gives way to the browser, which takes over its title. The
            // return skips the second upload below, which is for a form that is still open.
            QVERIFY(!form()->isVisible());
            QVERIFY(controller()->webView);
            QCOMPARE(FakeWebPage::last()->loads.last(),
                     QUrl(standin->baseUrl() + QStringLiteral("/share/page.html?snapshot=1")));
            QCOMPARE(root->browserTitle->text(), QStringLiteral("Share Snapshot"));
            return;
        }
        QVERIFY(form()->isVisible());
        if (alert == QLatin1String("*"))
            QVERIFY(!alertText().isEmpty() && alertText() != QLatin1String("Upload Failed!"));
        else if (alert == QLatin1String("unabletouploadimage"))
            QVERIFY(alertText().startsWith(key("unabletouploadimage") + QLatin1Char(':')));
        else
            QCOMPARE(alertText(), alert);
        // The form stays usable: a second upload gets a new folder.
        standin->reset();
        // Another path shows that the second upload made its own folder and did not go back to the
        // deleted one.
        const QString again = submitAndWait();
        QVERIFY(!again.isEmpty() && again != dir);
    }

    void progressInPercent()
    {
        // Submits by hand because submitAndWait() would return after the upload, too late to watch
        // the bar.
        form()->submit();
        QTRY_VERIFY(controller()->progressView);
        auto* bar = controller()->progressView->findChild<QProgressBar*>(QStringLiteral("progressbar"));
        QVERIFY(bar);
        int highest = 0;
        QList<int> values;
        // Connected before the upload is seen running, so the first change is caught: the bar
        // starts at 1. The maximum is kept apart, because the last value need not be the highest.
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
            values.append(v);
            highest = qMax(highest, v);
        });
        // First the start, then the end; the second condition by itself could already hold before
        // the upload begins.
        QTRY_VERIFY(form()->uploading());
        QTRY_VERIFY(form()->btSubmit->isEnabled() && !form()->uploading());
        QCOMPARE(values.first(), 1);
        QCOMPARE(highest, 100);
    }

    void onlyToTheService()
    {
        // SERVICE_PATH is shared by the whole process. It is put back ahead of the last checks,
        // since a failing one leaves the test at once and later uploads would go to the wrong
        // host.
        const QString service = Config::SERVICE_PATH;
        Config::SERVICE_PATH = QStringLiteral("http://elsewhere.example/api/");
        form()->submit();
        QTRY_VERIFY(!alertText().isEmpty());
        Config::SERVICE_PATH = service;
        QVERIFY(nothingSent());
        // The refusal reads like a lost connection, with the same opening text, and leaves the
        // form ready for another try.
        QVERIFY(alertText().startsWith(key("unabletouploadimage") + QLatin1Char(':')));
        QVERIFY(form()->btSubmit->isEnabled());
        QVERIFY(!controller()->progressView);
    }
};

QTEST_MAIN(TestSharePreview)
#include "tst_SharePreview.moc"
