#include "InfoTestSupport.h"

#include "client/components/TextBox.h"
#include "client/info/CounterView.h"
#include "client/info/FlightInfoDialog.h"
#include "client/info/SurveyView.h"
#include "client/info/TicketInfoDialog.h"
#include "client/info/WeatherInfo.h"
#include "foundation/model/Apps.h"
#include "foundation/model/Weather.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Settings.h"
#include "foundation/user/UserActivity.h"
#include "ReviewShot.h"
#include "StandinFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString SAVE = u"/api108/v2/survey/survey_save"_s;
const QString WEATHER = u"/api108/v2/services/weather"_s;
const QString COUNTER = u"/vintaro/api/province/list"_s;

// The order numbers 11, 22 and 33 differ from the rows 0 to 2 on purpose, so a test can tell
// whether the number or the row was sent.
SurveyPtr poll()
{
    return std::make_shared<Survey>(QJsonDocument::fromJson(R"({
        "survey_id": "s7", "survey_text": "Acara apa berikutnya?",
        "quest_list": [{"order_number": 11, "quest_text": "Olahraga"},
                       {"order_number": 22, "quest_text": "Musik"},
                       {"order_number": 33, "quest_text": "Berita"}]})").object());
}
} // namespace

class TestInfoPanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pollShowsAndSendsTheChosenAnswer();
    void pollWithoutChoiceOrOnFailure();
    void counterDigits_data();
    void counterDigits();
    void counterPollsAndKeepsDigitsOnFailure();
    void counterNeedsTheFeature();
    void weatherLine();
    void weatherDropsAnswersOfAnEarlierRun();
    void weatherWithoutPlace_data();
    void weatherWithoutPlace();
    void flightDialog();
    void ticketDialog();

private:
    std::unique_ptr<StandinFixture> m_standin;
    ShellCalls m_shell;
};

void TestInfoPanels::init()
{
    m_standin = std::make_unique<StandinFixture>();
    m_shell.clear();
    m_shell.install();
}

void TestInfoPanels::cleanup()
{
    InfoActions::resetHandlers();
    // The feature list and the counter address would otherwise carry over into the next test, with
    // the address still naming the server that is dropped below.
    AppsServices::getInstance()->apps.reset();
    Settings::instance().set(u"counter/server_domain"_s, QString());
    m_standin.reset();
}

void TestInfoPanels::pollShowsAndSendsTheChosenAnswer()
{
    SurveyView view;
    view.resize(640, 420);
    view.show();
    view.setSurvey(poll());
    QCOMPARE(view.question->text(), u"Acara apa berikutnya?"_s);
    QAbstractItemModel* rows = view.surveyList->model();
    QCOMPARE(rows->rowCount(), 3);
    QCOMPARE(rows->index(1, 0).data().toString(), u"Musik"_s);
    // No answer is preselected, so a submit without a choice can be recognised.
    QVERIFY(view.surveyList->selectionModel()->selectedIndexes().isEmpty());
    view.surveyList->setCurrentIndex(rows->index(1, 0));

    // The picture is taken before submitting, because the panel hides itself once the answer is
    // in.
    ReviewShot shot(u"info"_s);
    QVERIFY(shot.prepare());
    shot.save(&view, u"survey_poll"_s);

    // Any answer closes the panel, a refusal too.
    m_standin->server().setAnswer(SAVE, R"({"rcode":0,"message":"sudah"})");
    // The spy must exist before the click, or an early signal would be missed.
    QSignalSpy closed(&view, &SurveyView::closed);
    view.btSubmit->click();
    QVERIFY(closed.wait());
    const StandinRequest sent = m_standin->server().lastRequestTo(SAVE);
    QCOMPARE(sent.fields.value(u"survey_id"_s), u"s7"_s);
    // The option's order number, not its place.
    QCOMPARE(sent.fields.value(u"quest_number"_s), u"22"_s);
    QVERIFY(view.isHidden());

    // A new poll starts without a choice.
    view.setSurvey(poll());
    QVERIFY(view.surveyList->selectionModel()->selectedIndexes().isEmpty());
}

// Covers the two ways a submit leads nowhere: without a choice nothing is sent, and when the
// request fails the panel stays open.
void TestInfoPanels::pollWithoutChoiceOrOnFailure()
{
    SurveyView view;
    view.show();
    view.setSurvey(poll());
    view.btSubmit->click();
    // There is no event to wait for when nothing is sent, so a short fixed wait gives a wrong
    // request time to show up.
    QTest::qWait(50);
    QVERIFY(m_standin->server().requestsTo(SAVE).isEmpty());

    view.surveyList->setCurrentIndex(view.surveyList->model()->index(2, 0));
    m_standin->server().setBehaviour(SAVE, StandinBehaviour{0, true});
    QSignalSpy closed(&view, &SurveyView::closed);
    view.btSubmit->click();
    // First makes sure that the request reached the server; the wait after it gives the panel time
    // to handle the failure before checking that nothing closed.
    QVERIFY(waitUntil([&] { return !m_standin->server().requestsTo(SAVE).isEmpty(); }));
    QTest::qWait(100);
    QCOMPARE(closed.size(), 0);
    QVERIFY(view.isVisible());
    // The choice survives the failure, so the user can submit again, and no alert is raised.
    QCOMPARE(view.surveyList->currentIndex().row(), 2);
    QVERIFY(m_shell.alerts.isEmpty());

    // Closing by hand needs no answer and emits closed during the click, so the count goes from 0
    // to 1 without waiting.
    view.btClose->click();
    QCOMPARE(closed.size(), 1);
    QVERIFY(view.isHidden());
}

void TestInfoPanels::counterDigits_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("digits");
    // The display has nine places: shorter totals are filled with zeros on the left, so 42 becomes
    // 000000042.
    QTest::newRow("42") << QByteArray(R"({"total_certificate":42})") << "000000042";
    QTest::newRow("text") << QByteArray(R"({"total_certificate":"507"})") << "000000507";
    QTest::newRow("nine digits") << QByteArray(R"({"total_certificate":987654321})") << "987654321";
    // Too long for nine places, so the leading 1 is dropped and the last nine digits remain.
    QTest::newRow("ten digits") << QByteArray(R"({"total_certificate":1234567890})") << "234567890";
    // This is 2^32 + 5. Cut to 32 bits it would show 000000005; the expected 294967301 proves that
    // the total is held in a wider type.
    QTest::newRow("above 32 bits") << QByteArray(R"({"total_certificate":4294967301})") << "294967301";
    // The fraction is cut off, not rounded: 12.9 shows 12.
    QTest::newRow("fraction") << QByteArray(R"({"total_certificate":12.9})") << "000000012";
    // From here on the answers hold no usable total, and all of them show zeros.
    QTest::newRow("negative") << QByteArray(R"({"total_certificate":-5})") << "000000000";
    QTest::newRow("missing") << QByteArray(R"({"rcode":1})") << "000000000";
    QTest::newRow("not a number") << QByteArray(R"({"total_certificate":"many"})") << "000000000";
    QTest::newRow("not JSON") << QByteArray("<html>") << "000000000";
}

void TestInfoPanels::counterDigits()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, digits);
    CounterView counter;
    // totalOf takes the raw answer bytes, so parsing and display are checked together without a
    // server.
    counter.setTotal(CounterView::totalOf(answer));
    QCOMPARE(counter.digits(), digits);
}

void TestInfoPanels::counterPollsAndKeepsDigitsOnFailure()
{
    auto apps = std::make_shared<Apps>();
    // The counter polls only if "vintaro" is in the feature list; counterNeedsTheFeature is the
    // opposite case. The list and the address must be in place before show(), which starts the
    // polling.
    apps->featureList = std::optional<QStringList>(QStringList{u"qr"_s, u"vintaro"_s});
    AppsServices::getInstance()->apps = apps;
    Settings::instance().set(u"counter/server_domain"_s, m_standin->baseUrl());
    m_standin->server().setAnswer(COUNTER, R"({"total_certificate":"1234"})");
    CounterView counter;
    counter.setDelays(20, 150);
    counter.show();
    QVERIFY(counter.isPolling());
    QVERIFY(waitUntil([&] { return counter.digits() == u"000001234"_s; }));
    const StandinRequest first = m_standin->server().lastRequestTo(COUNTER);
    QCOMPARE(first.method, u"GET"_s);
    // The counter sends a bare GET: no authorization header, no query and no body.
    QVERIFY(first.header("authorization").isEmpty());
    QVERIFY(first.query.isEmpty());
    QVERIFY(first.body.isEmpty());

    m_standin->server().setBehaviour(COUNTER, StandinBehaviour{500});
    // The total includes requests made before the error was set, so waiting for three leaves room
    // for failing ones and shows that an error does not end the polling.
    QVERIFY(waitUntil([&] { return m_standin->server().requestsTo(COUNTER).size() >= 3; }));
    QCOMPARE(counter.digits(), u"000001234"_s);
}

// The same set-up as the polling test, but without "vintaro" in the list. The address is valid, so
// only the missing feature can keep the counter quiet.
void TestInfoPanels::counterNeedsTheFeature()
{
    auto apps = std::make_shared<Apps>();
    apps->featureList = std::optional<QStringList>(QStringList{u"qr"_s});
    AppsServices::getInstance()->apps = apps;
    Settings::instance().set(u"counter/server_domain"_s, m_standin->baseUrl());
    CounterView counter;
    counter.setDelays(10, 10);
    counter.show();
    // Ten times the delays set above, so a counter that did poll would have sent something by now.
    QTest::qWait(100);
    QVERIFY(!counter.isPolling());
    QVERIFY(m_standin->server().requestsTo(COUNTER).isEmpty());
}

void TestInfoPanels::weatherLine()
{
    // The line is built from two fields: cuaca "Rain" and suhu 24 give "Rain (24C)".
    m_standin->server().setAnswer(WEATHER, R"({"rcode":1,"cuaca":"Rain","suhu":24})");
    WeatherInfo line;
    line.setRefreshInterval(150);
    line.startWeatherInfo(u"-6.2"_s, u"106.8"_s);
    QVERIFY(waitUntil([&] { return line.text() == u"Rain (24C)"_s; }));
    const StandinRequest sent = m_standin->server().lastRequestTo(WEATHER);
    QCOMPARE(sent.fields.value(u"content_latitude"_s), u"-6.2"_s);
    QCOMPARE(sent.fields.value(u"content_longitude"_s), u"106.8"_s);
    // Besides showing the line, an answer is stored in UserActivity together with the place it was
    // asked for.
    const WeatherPtr stored = UserActivity::getInstance()->getLastWeather();
    QVERIFY(stored);
    QCOMPARE(stored->latitude.value().toString(), u"-6.2"_s);
    QCOMPARE(stored->weather_text.value().toString(), u"Rain (24C)"_s);
    // The timer asks again.
    QVERIFY(waitUntil([&] { return m_standin->server().requestsTo(WEATHER).size() >= 2; }));
    // A failure keeps the line.
    m_standin->server().setBehaviour(WEATHER, StandinBehaviour{500});
    // Counted after the failure is set, so the next request is sure to meet it.
    const int before = m_standin->server().requestsTo(WEATHER).size();
    QVERIFY(waitUntil([&] { return m_standin->server().requestsTo(WEATHER).size() > before; }));
    // The request has been counted, but its answer may still be on the way; without this pause the
    // old text might be compared too early.
    QTest::qWait(50);
    QCOMPARE(line.text(), u"Rain (24C)"_s);
    line.stopWeatherInfo();
    QCOMPARE(line.text(), QString());
    QVERIFY(!line.isRunning());
    // Stopping clears the visible line only; the last stored weather is kept.
    QCOMPARE(UserActivity::getInstance()->getLastWeather()->weather_text.value().toString(),
             u"Rain (24C)"_s);
}

void TestInfoPanels::weatherDropsAnswersOfAnEarlierRun()
{
    // The store outlives single tests, so weather from an earlier one could pass for a fresh
    // result.
    UserActivity::getInstance()->saveLastWeather(nullptr);
    m_standin->server().setBehaviour(WEATHER, StandinBehaviour{0, false, 200});
    // The answers are handed out in order: "Rain" belongs to the first start and "Sun" to the
    // second, so any "Rain" on the line would come from the abandoned run.
    m_standin->server().setAnswerSequence(
        WEATHER, {R"({"cuaca":"Rain","suhu":24})", R"({"cuaca":"Sun","suhu":31})"});
    WeatherInfo line;
    line.startWeatherInfo(u"1.5"_s, u"2.5"_s);
    // A zap to another channel's place before the first answer.
    line.startWeatherInfo(u"3.5"_s, u"4.5"_s);
    QVERIFY(waitUntil([&] { return m_standin->server().requestsTo(WEATHER).size() == 2; }));
    QVERIFY(waitUntil([&] { return !line.text().isEmpty(); }));
    // The line is already filled, but a late answer from the first run could still overwrite it;
    // this wait gives it the chance.
    QTest::qWait(300);
    const WeatherPtr stored = UserActivity::getInstance()->getLastWeather();
    QVERIFY(stored);
    QCOMPARE(stored->latitude.value().toString(), u"3.5"_s);
    QCOMPARE(line.text(), u"Sun (31C)"_s);

    // An answer after the stop shows and stores nothing.
    UserActivity::getInstance()->saveLastWeather(nullptr);
    line.startWeatherInfo(u"5.5"_s, u"6.5"_s);
    line.stopWeatherInfo();
    // The request had already gone out when the run was stopped, so it still arrives as the third
    // one; only its answer must be ignored.
    QVERIFY(waitUntil([&] { return m_standin->server().requestsTo(WEATHER).size() == 3; }));
    QTest::qWait(350);
    QCOMPARE(line.text(), QString());
    QVERIFY(!UserActivity::getInstance()->getLastWeather());
}

void TestInfoPanels::weatherWithoutPlace_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    // A latitude of "0" counts as no place at all, even with a valid longitude. One unusable
    // coordinate is enough to refuse the start.
    QTest::newRow("zero latitude") << "0" << "106.8";
    QTest::newRow("empty longitude") << "-6.2" << "";
    QTest::newRow("both missing") << QString() << QString();
}

void TestInfoPanels::weatherWithoutPlace()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    WeatherInfo line;
    line.startWeatherInfo(latitude, longitude);
    // The start is refused within the call itself, so this needs no wait.
    QVERIFY(!line.isRunning());
    QTest::qWait(50);
    QVERIFY(m_standin->server().requestsTo(WEATHER).isEmpty());
    QCOMPARE(line.text(), QString());
}

void TestInfoPanels::flightDialog()
{
    QWidget root;
    root.resize(1280, 720);
    root.show();
    // The root container is static while root lives on the stack, so it is set back to null before
    // the test returns.
    PopUpContainer::setRootContainer(&root);
    auto* dialog = new FlightInfoDialog(&root);
    dialog->showDialog(false);
    QVERIFY(dialog->isOpen());
    QCOMPARE(dialog->buttonSkipTitle(), u"Skip"_s);
    QVERIFY(!dialog->wifiGroup->isHidden());
    QCOMPARE(dialog->currentState(), FlightInfoDialog::inputState);

    ReviewShot shot(u"info"_s);
    QVERIFY(shot.prepare());
    shot.save(&root, u"flight_dialog_input"_s);

    // Next without a flight number raises the alert and stays on the input page.
    dialog->btnNext->click();
    QCOMPARE(m_shell.alerts, QStringList{u"Please type your flight number"_s});
    QCOMPARE(dialog->currentState(), FlightInfoDialog::inputState);

    dialog->txtInputFlightNumber->setText(u"GA 404"_s);
    dialog->btnNext->click();
    QCOMPARE(dialog->currentState(), FlightInfoDialog::resultState);
    QCOMPARE(dialog->flightNo, std::optional<QString>(u"GA 404"_s));
    // An empty booking code does not block the step; it is stored as an empty string and not as
    // nullopt.
    QCOMPARE(dialog->bookingReff, std::optional<QString>(QString()));
    QVERIFY(dialog->inputContainer->isHidden());
    QVERIFY(!dialog->resultContainer->isHidden());
    shot.save(&root, u"flight_dialog_result"_s);

    // Back keeps the typed number, so a code can be added and Next pressed again; the second pass
    // replaces the stored empty code with "XK9P2".
    dialog->btnBack->click();
    QCOMPARE(dialog->currentState(), FlightInfoDialog::inputState);
    QCOMPARE(dialog->txtInputFlightNumber->text(), u"GA 404"_s);
    dialog->txtKode->setText(u"XK9P2"_s);
    dialog->btnNext->click();
    QCOMPARE(dialog->bookingReff, std::optional<QString>(u"XK9P2"_s));

    QSignalSpy closed(dialog, &PopUpContainer::closed);
    dialog->btnDone->click();
    QCOMPARE(closed.size(), 1);
    // The argument is true when the dialog was completed; the ticket test shows false for a skip.
    QCOMPARE(closed.first().first().toBool(), true);
    QCOMPARE(m_shell.controlBar, QList<bool>{true});
    QVERIFY(m_standin->server().requests().isEmpty());
    PopUpContainer::setRootContainer(nullptr);
}

// Unlike the flight dialog there is no result page: Next with a number closes the dialog at once.
// Two dialogs are used, one skipped and one completed.
void TestInfoPanels::ticketDialog()
{
    QWidget root;
    root.resize(1280, 720);
    root.show();
    PopUpContainer::setRootContainer(&root);
    auto* skipped = new TicketInfoDialog(&root);
    skipped->showDialog(false);
    QSignalSpy skip(skipped, &PopUpContainer::closed);
    skipped->btnSkip->click();
    QCOMPARE(skip.size(), 1);
    QCOMPARE(skip.first().first().toBool(), false);
    // Skipping also brings the control bar back, just as finishing does.
    QCOMPARE(m_shell.controlBar, QList<bool>{true});

    auto* dialog = new TicketInfoDialog(&root);
    dialog->showDialog(false);
    dialog->btnNext->click();
    QCOMPARE(m_shell.alerts, QStringList{u"Please type your ticket number"_s});
    QVERIFY(dialog->isOpen());
    dialog->txtInputTicketNumber->setText(u"T-77"_s);
    QSignalSpy closed(dialog, &PopUpContainer::closed);
    dialog->btnNext->click();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toBool(), true);
    // Read after closing, so the dialog object and its ticket number must outlive the closed
    // signal.
    QCOMPARE(dialog->ticketNo, std::optional<QString>(u"T-77"_s));
    QVERIFY(!dialog->isOpen());
    // m_shell is not cleared between the two dialogs: the first true is from the skipped one, the
    // second from this one.
    QCOMPARE(m_shell.controlBar, (QList<bool>{true, true}));
    QVERIFY(m_standin->server().requests().isEmpty());
    PopUpContainer::setRootContainer(nullptr);
}

QTEST_MAIN(TestInfoPanels)
#include "tst_InfoPanels.moc"
