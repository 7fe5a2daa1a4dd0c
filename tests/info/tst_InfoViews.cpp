#include "InfoTestSupport.h"
#include "TestImages.h"

#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/info/KartuView.h"
#include "client/info/InfoActions.h"
#include "client/info/MyFlightView.h"
#include "client/qrcode/QrDecoder.h"
#include "client/views/ReminderView.h"
#include "ReviewShot.h"
#include "StandinFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Used to look up requests, to set an answer and to set a behaviour, so it has to match the path
// the card really requests.
const QString KARTU = u"/api108/v2/services/get_datakartu"_s;

// A widget with no effect, or with one of another kind, counts as fully opaque: qobject_cast gives
// null for both and the result is 1.0.
qreal alpha(QWidget* w)
{
    auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    return e ? e->opacity() : 1.0;
}

// One solid colour over 64 x 40 pixels, so a single probe such as pixel (5, 5) identifies the
// picture.
QByteArray png(QColor colour)
{
    return TestImages::filledPng(colour, {64, 40});
}
} // namespace

class TestInfoViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cardOfARegisteredHolder();
    void cardOfANewHolder();
    void cardPicturesAndSides();
    void cardFailureKeepsTheCard();
    void myFlightChecks_data();
    void myFlightChecks();

private:
    void loadCard(const QString& param);

    std::unique_ptr<StandinFixture> m_standin;
    // QTest uses one object for all test functions, so this record outlives a test and init() has
    // to clear it.
    ShellCalls m_shell;
};

void TestInfoViews::init()
{
    m_standin = std::make_unique<StandinFixture>();
    m_shell.clear();
    m_shell.install();
}

// QTest calls this after a failed test too, so handlers and server never carry over into the next
// one.
void TestInfoViews::cleanup()
{
    InfoActions::resetHandlers();
    m_standin.reset();
}

void TestInfoViews::cardOfARegisteredHolder()
{
    KartuView card;
    card.resize(1280, 720);
    card.show();
    card.getDataKartu(u"kartu_anggota"_s);
    // Compared before the event loop runs again, so the answer cannot have replaced the notice
    // yet.
    QCOMPARE(card.reminder()->text(), u"Please wait..."_s);
    // The caption changes only with the answer, which makes it the sign that the text fields below
    // can be read.
    QVERIFY(waitUntil([&] { return card.btRegister->text() == u"View Data"_s; }));
    QCOMPARE(m_standin->server().lastRequestTo(KARTU).fields.value(u"addParam"_s),
             u"kartu_anggota"_s);
    QCOMPARE(card.reminder()->text(), QString());
    QCOMPARE(card.txtName->text(), u"Rina Kartika"_s);
    QCOMPARE(card.txtTTL->text(), u"12-04-1990"_s);
    QCOMPARE(card.txtAlamat->text(), u"Jl. Melati 7, Bandung"_s);
    QCOMPARE(card.txtNIK->text(), u"0001 2345 6789"_s);
    // The run's card: its sides and its QR code come from the service, and it closes.
    QVERIFY(waitUntil([&] {
        // Pictures are polled for separately from the text fields. Until a readable code is there,
        // read() yields an empty optional, which equals no string, so the wait goes on.
        return QrDecoder::read(card.imgQRCode->property("source").value<QImage>()) ==
               u"PELMA-MEMBER 0001 2345 6789"_s;
    }));
    const QImage front(u":/"_s + KartuView::FRONT_PLACEHOLDER);
    QVERIFY(waitUntil([&] {
        return card.imgDepan->property("source").value<QImage>().size() == QSize(640, 360);
    }));
    // Guards the wait above: if the placeholder were 640 x 360 as well, the size would not prove
    // that the served picture had arrived.
    QVERIFY(front.size() != QSize(640, 360));
    QVERIFY(card.formClose()->isVisible());
    card.btRegister->click();
    QVERIFY(card.popUpRegister->isVisible());
    QVERIFY(card.btSendReguister->isHidden());
    // The QR pop-up replaces the register pop-up.
    card.btQRCode->click();
    QVERIFY(card.popUpRegister->isHidden());
    QVERIFY(card.popUpQRCode->isVisible());

    ReviewShot shot(u"info"_s);
    QVERIFY(shot.prepare());
    card.setTitle(u"Kartu Anggota"_s);
    shot.save(&card, u"kartu_qrcode"_s);
    card.btRegister->click();
    shot.save(&card, u"kartu_register"_s);
    card.formClose()->click();
    // Comparing the whole list checks both that there was exactly one stop and that it carried
    // true.
    QCOMPARE(m_shell.stops, QList<bool>{true});
}

void TestInfoViews::cardOfANewHolder()
{
    KartuView card;
    // Old text is put in first, so the empty name further down proves that the load cleared it.
    card.txtName->setText(u"stale"_s);
    card.getDataKartu(u"kartu_baru"_s);
    QVERIFY(waitUntil([&] { return card.reminder()->text().isEmpty(); }));
    QCOMPARE(card.btRegister->text(), u"Register"_s);
    QCOMPARE(card.txtName->text(), QString());
    // click() also works on a hidden widget, but isVisible() on the pop-up is true only when its
    // parents are shown.
    card.show();
    card.btRegister->click();
    QVERIFY(!card.btSendReguister->isHidden());
    card.txtName->setText(u"Budi"_s);
    // Taken after the load has ended, so any increase could only come from the send button.
    const int requests = m_standin->server().requests().size();
    card.btSendReguister->click();
    // Nowhere to register: it says that nothing was sent, and the typed name stays shown.
    QCOMPARE(m_shell.alerts, QStringList{InfoActions::text(u"nothingsent"_s)});
    QVERIFY(card.popUpRegister->isVisible());
    // Runs the event loop for a moment, so that a request sent with a delay would still be
    // counted.
    QTest::qWait(50);
    QCOMPARE(m_standin->server().requests().size(), requests);
    QCOMPARE(card.txtName->text(), u"Budi"_s);
}

void TestInfoViews::cardPicturesAndSides()
{
    m_standin->server().setAnswer(u"/media/front.png"_s, png(Qt::red), 200, "image/png");
    // Only the front picture is named in this answer, which leaves the back without one. The value
    // 1 for isregister leads to the "View Data" caption checked below.
    m_standin->server().setAnswer(
        KARTU, QJsonDocument(QJsonObject{{u"isregister"_s, 1},
                                         {u"image_depan"_s, QString(m_standin->baseUrl() + u"/media/front.png"_s)}})
                   .toJson());
    KartuView card;
    card.resize(1280, 720);
    card.show();
    card.getDataKartu(u"k"_s);
    // The front comes from the server, the back stays the placeholder.
    QVERIFY(waitUntil([&] {
        // A picture that is still missing gives an invalid colour, which differs from red, so
        // polling continues.
        return card.imgDepan->property("source").value<QImage>().pixelColor(5, 5) == QColor(Qt::red);
    }));
    QVERIFY(waitUntil([&] {
        return card.thumbnailDepan->property("source").value<QImage>().pixelColor(5, 5) ==
               QColor(Qt::red);
    }));
    const QImage back(u":/"_s + KartuView::BACK_PLACEHOLDER);
    // Without this a placeholder that failed to load would have an empty size, and the comparison
    // below could match another empty picture.
    QVERIFY(!back.isNull());
    QCOMPARE(card.imgBelakang->property("source").value<QImage>().size(), back.size());
    QCOMPARE(card.btRegister->text(), u"View Data"_s);

    // Choosing a thumbnail shows its side, hides the other and dims the chosen thumbnail to 0.3,
    // while the other one returns to 1.0.
    QTest::mouseClick(card.thumbnailBelakang, Qt::LeftButton);
    QVERIFY(card.imgDepan->isHidden());
    QVERIFY(!card.imgBelakang->isHidden());
    QCOMPARE(alpha(card.thumbnailBelakang), 0.3);
    QCOMPARE(alpha(card.thumbnailDepan), 1.0);
    QTest::mouseClick(card.thumbnailDepan, Qt::LeftButton);
    QVERIFY(!card.imgDepan->isHidden());
    QCOMPARE(alpha(card.thumbnailDepan), 0.3);
}

void TestInfoViews::cardFailureKeepsTheCard()
{
    KartuView card;
    card.getDataKartu(u"kartu_anggota"_s);
    QVERIFY(waitUntil([&] { return card.btRegister->text() == u"View Data"_s; }));
    // Set after the first load, so that the card already holds data that the failing second load
    // could damage.
    m_standin->server().setBehaviour(KARTU, StandinBehaviour{0, true});
    card.getDataKartu(u"kartu_baru"_s);
    // The time-out is polled because the text is no sign by itself: the reminder already shows the
    // wait notice while the request runs.
    QVERIFY(waitUntil([&] { return card.reminder()->timeOut() == ReminderView::TIMEOUT_DEFAULT; }));
    QCOMPARE(card.reminder()->text(), u"The request failed. Please check your connection and try again."_s);
    // A successful load of this second card would give "Register" and an empty name, as
    // cardOfANewHolder() shows, so the old values prove that the failure changed nothing.
    QCOMPARE(card.btRegister->text(), u"View Data"_s);
    QCOMPARE(card.txtName->text(), u"Rina Kartika"_s);
    QVERIFY(m_shell.alerts.isEmpty());
}

void TestInfoViews::myFlightChecks_data()
{
    QTest::addColumn<QString>("flight");
    QTest::addColumn<QString>("booking");
    QTest::addColumn<QStringList>("alerts");
    // With both fields empty only the flight number is asked for: the checks run in order and stop
    // at the first one that fails.
    QTest::newRow("both empty") << "" << "" << QStringList{u"Please type your flight number"_s};
    QTest::newRow("no booking") << "GA 404" << "" << QStringList{u"Please type your booking code"_s};
    QTest::newRow("both") << "GA 404" << "XK9P2" << QStringList{};
}

void TestInfoViews::myFlightChecks()
{
    QFETCH(QString, flight);
    QFETCH(QString, booking);
    QFETCH(QStringList, alerts);
    MyFlightView view;
    view.resize(1280, 720);
    view.txtFlightNo->setText(flight);
    view.txtBookingRef->setText(booking);
    view.btNext->click();
    QCOMPARE(m_shell.alerts, alerts);
    // Holds for every row, also the one where both fields are filled in.
    QVERIFY(m_standin->server().requests().isEmpty());
    QCOMPARE(view.tableData->model()->rowCount(), 0);
    view.formClose->click();
    QCOMPARE(m_shell.stops, QList<bool>{true});
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestInfoViews)
#include "tst_InfoViews.moc"
