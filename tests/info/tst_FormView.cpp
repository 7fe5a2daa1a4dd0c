#include "InfoTestSupport.h"

#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/info/FormRegistrasiView.h"
#include "client/info/InfoActions.h"
#include "client/views/ReminderView.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Settings.h"
#include "ReviewShot.h"
#include "StandinFixture.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Both paths serve two ends: the answer is set under them, and the requests that arrived are
// looked up by them.
const QString LISTDATA = u"/api108/v2/services/get_listdata"_s;
const QString SUBMIT = u"/api108/v2/services/form_submit"_s;

QByteArray fixture(const QString& name)
{
    // The folder comes from a macro the build defines. A file that can't be opened gives an empty
    // answer and no failure here, so the calling test fails later, on its own checks.
    QFile f(QStringLiteral(PELMATV_STANDIN_FIXTURES) +
            u"/api108/v2/services/get_listdata/"_s + name + u".json"_s);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray withSubmitUrl(const QByteArray& form, const QString& url)
{
    QJsonObject o = QJsonDocument::fromJson(form).object();
    // insert() replaces an address already in the form or adds one; the rest of the answer stays
    // as it was.
    o.insert(u"submit_url"_s, url);
    return QJsonDocument(o).toJson();
}

// A form answer with the given field objects.
QByteArray formOf(const QJsonArray& data, const QString& submitUrl = u"default"_s)
{
    // With "default" as submit_url the view posts to SUBMIT, which the submit tests rely on when
    // they leave the second argument out.
    return QJsonDocument(QJsonObject{{u"data"_s, data}, {u"submit_url"_s, submitUrl}}).toJson();
}
} // namespace

class TestFormView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fullFormBuildsEveryControl();
    void submitSendsTheFields();
    void submitToForeignOriginGetsNoEnvelope_data();
    void submitToForeignOriginGetsNoEnvelope();
    void submitWithoutAddressSendsNothing();
    void submitChecks_data();
    void submitChecks();
    void submitFailureKeepsValues();
    void messageAnswerClosesTheHost();
    void laterParameterDropsEarlierAnswer();
    void chartsFromAnswer();
    void chartLegendRule_data();
    void chartLegendRule();
    void creditSimulation_data();
    void creditSimulation();
    void fixedFormByEdition_data();
    void fixedFormByEdition();
    void reviewShots();

private:
    void load(const QByteArray& answer, const QString& param = u"type_form_x"_s);
    template <class W>
    W* control(const QString& key)
    {
        for (W* w : m_view->groupDynamicData->findChildren<W*>(key))
            if (w->property("formKind").isValid())
                return w;
        return nullptr;
    }
    void setText(const QString& key, const QString& text);

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<FormRegistrasiView> m_view;
    // The installed handlers point into this member; it lives as long as the test object, and
    // cleanup() removes them after each test.
    ShellCalls m_shell;
};

void TestFormView::init()
{
    m_standin = std::make_unique<StandinFixture>();
    m_shell.clear();
    m_shell.install();
    // The edition record is process-wide and getDataForm() picks the fixed form by it, so it is
    // emptied before the view is made.
    AppsServices::getInstance()->apps.reset();
    m_view = std::make_unique<FormRegistrasiView>();
    m_view->resize(1280, 720);
    m_view->show();
}

void TestFormView::cleanup()
{
    // The view goes first, while the handlers and the server it talks to still exist; the server
    // goes last. The setting and the edition record outlive a test, so values written by one data
    // row would otherwise reach the next.
    m_view.reset();
    InfoActions::resetHandlers();
    Settings::instance().set(u"service/trusted_hosts"_s, QString());
    AppsServices::getInstance()->apps.reset();
    m_standin.reset();
}

// Sets the answer, asks for the form and returns once the answer has been dealt with. A failed
// check in here leaves only load(); the calling test runs on.
void TestFormView::load(const QByteArray& answer, const QString& param)
{
    m_standin->server().setAnswer(LISTDATA, answer);
    // A test may load more than once, so the wait below asks for one request more than before, not
    // just for any request.
    const int before = m_standin->server().requestsTo(LISTDATA).size();
    m_view->getDataForm(param);
    QCOMPARE(m_view->reminder()->text(), u"Please wait..."_s);
    // Both conditions are needed: the count proves that this call reached the server, the emptied
    // reminder that its answer has been handled. Controls may be looked up only after that.
    QVERIFY(waitUntil([&] {
        return m_standin->server().requestsTo(LISTDATA).size() > before &&
               m_view->reminder()->text().isEmpty();
    }));
    // A parameter such as "type_form_reg&id=4" has to arrive whole as the one field addParam; its
    // "&" must not split it into two.
    QCOMPARE(m_standin->server().lastRequestTo(LISTDATA).fields.value(u"addParam"_s), param);
}

// Types into the first control under the key, whatever its class: a line edit, a plain text edit,
// or a widget with a text property of its own. On a widget without such a property setProperty()
// would only add a dynamic one and change nothing on screen.
void TestFormView::setText(const QString& key, const QString& text)
{
    for (QWidget* w : m_view->groupDynamicData->findChildren<QWidget*>(key)) {
        if (!w->property("formKind").isValid())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(text);
        else if (auto* a = qobject_cast<QPlainTextEdit*>(w))
            a->setPlainText(text);
        else
            w->setProperty("text", text);
        return;
    }
    QFAIL(qPrintable(u"no text control "_s + key));
}

// Loads the full registration form and checks the control built for each kind of field, then the
// form's own reset button.
void TestFormView::fullFormBuildsEveryControl()
{
    load(fixture(u"type_form_registrasi"_s));
    QCOMPARE(m_view->fieldsArray.size(), 11);
    QCOMPARE(m_view->backgroundColor(), QColor(0x12, 0x3A, 0x6B));
    // isHidden() reads the widget's own flag, so the result doesn't depend on whether its parents
    // are on screen.
    QVERIFY(!m_view->btSubmit->isHidden());
    QVERIFY(control<TextBox>(u"nama"_s));
    QCOMPARE(control<TextBox>(u"nama"_s)->prompt(), u"Nama lengkap"_s);
    QCOMPARE(control<QLineEdit>(u"pin"_s)->echoMode(), QLineEdit::Password);
    QVERIFY(control<TextBoxArea>(u"alamat"_s));
    QCOMPARE(control<QPlainTextEdit>(u"catatan"_s)->toPlainText(), u"-"_s);
    // All the buttons of one radio or checkbox field share the field's key as object name, so
    // findChildren() returns the whole group.
    QCOMPARE(m_view->groupDynamicData->findChildren<QRadioButton*>(u"jenkel"_s).size(), 3);
    QCOMPARE(control<QComboBox>(u"kota"_s)->count(), 3);
    // No entry is chosen beforehand; index -1 is the empty state that a cleared form returns to as
    // well.
    QCOMPARE(control<QComboBox>(u"kota"_s)->currentIndex(), -1);
    QCOMPARE(m_view->groupDynamicData->findChildren<QCheckBox*>(u"minat"_s).size(), 3);
    QCOMPARE(control<QPushButton>(u"ulang"_s)->text(), u"Ulangi"_s);
    // The mandatory mark follows the yes/no rule: "true" and JSON true.
    QVERIFY(m_view->fieldsArray.at(1)->mandatory.value());
    QVERIFY(m_view->fieldsArray.at(2)->mandatory.value());
    QVERIFY(m_view->fieldsArray.at(3)->display_password.value());
    // The mark is also seen by the viewer: the heading of a mandatory field gets " (*)" after its
    // label.
    const auto labels = m_view->groupDynamicData->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel* l) { return l->text() == u"Nama (*)"_s; }));

    // The reset button of the form clears what was typed and chosen.
    setText(u"nama"_s, u"Rina"_s);
    m_view->groupDynamicData->findChildren<QCheckBox*>(u"minat"_s).first()->setChecked(true);
    control<QPushButton>(u"ulang"_s)->click();
    QCOMPARE(control<TextBox>(u"nama"_s)->text(), QString());
    QVERIFY(!m_view->groupDynamicData->findChildren<QCheckBox*>(u"minat"_s).first()->isChecked());
}

// Fills in controls of several kinds, submits, and compares the fields the server received one by
// one.
void TestFormView::submitSendsTheFields()
{
    load(fixture(u"type_form_registrasi"_s), u"type_form_reg&id=4"_s);
    setText(u"nama"_s, u"Rina"_s);
    setText(u"email"_s, u"rina@example.com"_s);
    setText(u"pin"_s, u"1234"_s);
    setText(u"catatan"_s, u"halo"_s);
    // What travels is the option's value from the answer, not its position: the third button sends
    // "-1", and entry 1 of the city list sends "BDG".
    m_view->groupDynamicData->findChildren<QRadioButton*>(u"jenkel"_s).at(2)->setChecked(true);
    control<QComboBox>(u"kota"_s)->setCurrentIndex(1);
    const auto boxes = m_view->groupDynamicData->findChildren<QCheckBox*>(u"minat"_s);
    // Several ticked boxes make one field with their values joined by commas: the first and third
    // give "1,3".
    boxes.at(0)->setChecked(true);
    boxes.at(2)->setChecked(true);
    // Here rcode is the text "1", elsewhere the number 1; both count as success, as the cleared
    // form below shows.
    m_standin->server().setAnswer(SUBMIT, R"({"rcode":"1","message":"Tersimpan"})");
    m_view->btSubmit->click();
    // The alert is raised only when the answer is in, so by then the request has been recorded and
    // can be read.
    QVERIFY(waitUntil([&] { return !m_shell.alerts.isEmpty(); }));
    QCOMPARE(m_shell.alerts, QStringList{u"Tersimpan"_s});
    const StandinRequest sent = m_standin->server().lastRequestTo(SUBMIT);
    QCOMPARE(sent.fields.value(u"addParam"_s), u"type_form_reg&id=4"_s);
    QCOMPARE(sent.fields.value(u"nama"_s), u"Rina"_s);
    QCOMPARE(sent.fields.value(u"email"_s), u"rina@example.com"_s);
    QCOMPARE(sent.fields.value(u"pin"_s), u"1234"_s);
    QCOMPARE(sent.fields.value(u"alamat"_s), QString());
    QCOMPARE(sent.fields.value(u"catatan"_s), u"halo"_s);
    QCOMPARE(sent.fields.value(u"jenkel"_s), u"-1"_s);
    QCOMPARE(sent.fields.value(u"kota"_s), u"BDG"_s);
    QCOMPARE(sent.fields.value(u"minat"_s), u"1,3"_s);
    QVERIFY(!sent.header("authorization").isEmpty());
    // rcode 1: the form is cleared.
    QCOMPARE(control<TextBox>(u"nama"_s)->text(), QString());
    QCOMPARE(control<QComboBox>(u"kota"_s)->currentIndex(), -1);
}

void TestFormView::submitToForeignOriginGetsNoEnvelope_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::newRow("trusted") << true;
    QTest::newRow("not trusted") << false;
}

// A second server plays a foreign origin. The typed fields reach it in both rows, but the
// authorization header and the lang field go along only if its address stands in
// service/trusted_hosts.
void TestFormView::submitToForeignOriginGetsNoEnvelope()
{
    QFETCH(bool, trusted);
    StandinServer other;
    other.setProtectedPrefixes({});
    QVERIFY(other.start());
    other.setAnswer(u"/collect"_s, R"({"rcode":1})");
    // Written before the form is loaded and submitted; cleanup() empties the setting again.
    if (trusted)
        Settings::instance().set(u"service/trusted_hosts"_s, other.baseUrl());
    load(formOf(QJsonArray{QJsonObject{{u"key"_s, u"nama"_s}, {u"type"_s, u"textfield"_s}}},
                other.baseUrl() + u"/collect"_s));
    setText(u"nama"_s, u"Rina"_s);
    m_view->submit();
    QVERIFY(waitUntil([&] { return !other.requestsTo(u"/collect"_s).isEmpty(); }));
    const StandinRequest sent = other.lastRequestTo(u"/collect"_s);
    QCOMPARE(sent.fields.value(u"nama"_s), u"Rina"_s);
    QCOMPARE(!sent.header("authorization").isEmpty(), trusted);
    QCOMPARE(sent.fields.contains(u"lang"_s), trusted);
    // The answer has an rcode but no message, so the view falls back on its own success text.
    QVERIFY(waitUntil([&] { return !m_shell.alerts.isEmpty(); }));
    QCOMPARE(m_shell.alerts, QStringList{u"Data has been submit"_s});
}

// A form with no address to submit to must neither send nor claim success, and it keeps the input.
void TestFormView::submitWithoutAddressSendsNothing()
{
    QByteArray form = fixture(u"type_form_registrasi"_s);
    load(withSubmitUrl(form, QString()));
    setText(u"nama"_s, u"Rina"_s);
    setText(u"email"_s, u"rina@example.com"_s);
    m_view->submit();
    // Nothing went out, and the alert says so; what was typed stays until the form is left.
    QCOMPARE(m_shell.alerts, QStringList{InfoActions::text(u"nothingsent"_s)});
    // The comparison above would also pass if text() merely handed back its key; this one demands
    // a real sentence.
    QVERIFY(InfoActions::text(u"nothingsent"_s) != u"nothingsent"_s);
    QCOMPARE(control<TextBox>(u"nama"_s)->text(), u"Rina"_s);

    // A receipt text of the form's own is no receipt either when nothing was sent.
    QJsonObject o = QJsonDocument::fromJson(withSubmitUrl(form, QString())).object();
    o.insert(u"submit_msg"_s, u"Sampai jumpa"_s);
    // Loading again rebuilds the controls, so the name typed before is gone and both mandatory
    // fields have to be filled in anew.
    load(QJsonDocument(o).toJson());
    QCOMPARE(control<TextBox>(u"nama"_s)->text(), QString());
    setText(u"nama"_s, u"Rina"_s);
    setText(u"email"_s, u"rina@example.com"_s);
    m_view->submit();
    QCOMPARE(m_shell.alerts.last(), InfoActions::text(u"nothingsent"_s));
    QCOMPARE(control<TextBox>(u"nama"_s)->text(), u"Rina"_s);
    // An absent request can't be waited for; the pause gives a stray one time to arrive before the
    // list is checked.
    QTest::qWait(100);
    QVERIFY(m_standin->server().requestsTo(SUBMIT).isEmpty());
}

// Each row pairs fields with the values typed into them by index. An empty alert means that the
// form goes out, any other text that it is held back with that alert.
void TestFormView::submitChecks_data()
{
    QTest::addColumn<QJsonArray>("fields");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("alert");

    // An undefined flag leaves its key out of the field altogether, which is a different input
    // from sending false.
    const auto field = [](const QString& key, const QJsonValue& mandatory,
                          const QJsonValue& email = QJsonValue::Undefined) {
        QJsonObject o{{u"key"_s, key}, {u"type"_s, u"textfield"_s}};
        if (!mandatory.isUndefined())
            o.insert(u"mandatory"_s, mandatory);
        if (!email.isUndefined())
            o.insert(u"is_email"_s, email);
        return o;
    };
    const QString required = u"Please input the mandatory field"_s;
    const QString badMail = u"Please input email correctly"_s;
    // Yes/no flags come as JSON booleans or as text: true, "true" and "1" count as yes, "false"
    // and "0" as no.
    QTest::newRow("JSON true is mandatory") << QJsonArray{field(u"a"_s, true)} << QStringList{u""_s} << required;
    QTest::newRow("text true is mandatory") << QJsonArray{field(u"a"_s, u"true"_s)} << QStringList{u""_s} << required;
    QTest::newRow("text 1 is mandatory") << QJsonArray{field(u"a"_s, u"1"_s)} << QStringList{u""_s} << required;
    QTest::newRow("text false is not") << QJsonArray{field(u"a"_s, u"false"_s)} << QStringList{u""_s} << u""_s;
    QTest::newRow("text 0 is not") << QJsonArray{field(u"a"_s, u"0"_s)} << QStringList{u""_s} << u""_s;
    QTest::newRow("bad e-mail") << QJsonArray{field(u"m"_s, true, true)} << QStringList{u"rina@"_s} << badMail;
    QTest::newRow("e-mail text false is no e-mail")
        << QJsonArray{field(u"m"_s, true, u"false"_s)} << QStringList{u"rina"_s} << u""_s;
    // The address format matters only for a field that is mandatory too, so "rina" passes here.
    QTest::newRow("optional e-mail unchecked")
        << QJsonArray{field(u"m"_s, false, true)} << QStringList{u"rina"_s} << u""_s;
    QTest::newRow("only the first mandatory e-mail")
        << QJsonArray{field(u"m1"_s, true, true), field(u"m2"_s, true, true)}
        << QStringList{u"a@b.co"_s, u"nope"_s} << u""_s;
    // The e-mail field comes first and is wrong, yet the empty field b decides the alert: all
    // fields are checked for being filled in before any address is looked at.
    QTest::newRow("mandatory before e-mail")
        << QJsonArray{field(u"m"_s, true, true), field(u"b"_s, true)}
        << QStringList{u"nope"_s, u""_s} << required;
}

void TestFormView::submitChecks()
{
    QFETCH(QJsonArray, fields);
    QFETCH(QStringList, values);
    QFETCH(QString, alert);
    load(formOf(fields));
    for (int i = 0; i < values.size(); ++i)
        setText(fields.at(i).toObject().value(u"key"_s).toString(), values.at(i));
    m_standin->server().setAnswer(SUBMIT, R"({"rcode":1})");
    m_view->submit();
    if (alert.isEmpty()) {
        QVERIFY(waitUntil([&] { return !m_standin->server().requestsTo(SUBMIT).isEmpty(); }));
        QVERIFY(waitUntil([&] { return !m_shell.alerts.isEmpty(); }));
        QCOMPARE(m_shell.alerts, QStringList{u"Data has been submit"_s});
    } else {
        // The refusal happens inside submit(), so the alert is there without waiting; only the
        // absence of a request needs the pause below.
        QCOMPARE(m_shell.alerts, QStringList{alert});
        QTest::qWait(50);
        QVERIFY(m_standin->server().requestsTo(SUBMIT).isEmpty());
        // The typed values stay.
        QCOMPARE(control<QLineEdit>(fields.at(0).toObject().value(u"key"_s).toString())->text(),
                 values.at(0));
    }
}

// Only a success clears the form. Both a refusal by the server and a failed request leave the
// typed value, so the viewer can try again.
void TestFormView::submitFailureKeepsValues()
{
    load(formOf(QJsonArray{QJsonObject{{u"key"_s, u"a"_s}, {u"type"_s, u"textfield"_s}}}));
    setText(u"a"_s, u"nilai"_s);
    // A refusal keeps the values.
    m_standin->server().setAnswer(SUBMIT, R"({"rcode":0,"message":"Ditolak"})");
    m_view->submit();
    QVERIFY(waitUntil([&] { return !m_shell.alerts.isEmpty(); }));
    QCOMPARE(m_shell.alerts, QStringList{u"Ditolak"_s});
    QCOMPARE(control<QLineEdit>(u"a"_s)->text(), u"nilai"_s);
    // A transport failure shows the request error for 2 s and keeps them as well.
    m_standin->server().setBehaviour(SUBMIT, StandinBehaviour{503});
    m_view->submit();
    QVERIFY(waitUntil([&] { return m_view->reminder()->text() == u"The request failed. Please check your connection and try again."_s; }));
    QCOMPARE(m_view->reminder()->timeOut(), ReminderView::TIMEOUT_DEFAULT);
    // Still the one alert from the refusal: a failed request speaks through the reminder, not
    // through the shell's alert.
    QCOMPARE(m_shell.alerts.size(), 1);
    QCOMPARE(control<QLineEdit>(u"a"_s)->text(), u"nilai"_s);
}

// An answer with a message ends the form: its text is alerted and the shell is asked once to stop,
// with true.
void TestFormView::messageAnswerClosesTheHost()
{
    load(R"({"rcode":0,"message":"Form tidak tersedia","data":[{"key":"a","type":"textfield"}]})");
    QCOMPARE(m_shell.alerts, QStringList{u"Form tidak tersedia"_s});
    QCOMPARE(m_shell.stops, QList<bool>{true});
    // The message wins over the data beside it: the answer does bring field "a", but nothing is
    // built from it.
    QVERIFY(m_view->fieldsArray.isEmpty());
    QVERIFY(!control<QLineEdit>(u"a"_s));
    // An answer that is not JSON arrives with the decoder's message.
    m_shell.clear();
    m_shell.install();
    m_standin->server().setBehaviour(LISTDATA, StandinBehaviour{0, false, 0, true});
    // Called directly, not through load(), because the alert is the sign to wait for here.
    m_view->getDataForm(u"type_form_y"_s);
    QVERIFY(waitUntil([&] { return !m_shell.alerts.isEmpty(); }));
    QCOMPARE(m_shell.stops, QList<bool>{true});
}

// The answer to an earlier parameter must not build its form once the view has moved on.
void TestFormView::laterParameterDropsEarlierAnswer()
{
    m_standin->server().setAnswer(LISTDATA, fixture(u"type_form_registrasi"_s));
    m_view->getDataForm(u"type_form_a"_s);
    // The viewer moves on to the simulation before the form's answer arrives.
    m_view->getDataForm(u"type_simulasi"_s);
    // The simulation itself asks the server nothing, as creditSimulation() checks, so this one
    // request is the form's. The pause after it lets the form's answer arrive, so that an empty
    // fieldsArray shows it was dropped.
    QVERIFY(m_standin->waitForRequests(1));
    QTest::qWait(150);
    QVERIFY(m_view->fieldsArray.isEmpty());
    QVERIFY(m_view->groupDynamicData->isHidden());
    QVERIFY(!m_view->groupSimulasiKredit->isHidden());
    // Either text will do: cleared, or still waiting from the first call. What must not show is an
    // error from the dropped answer.
    QVERIFY(m_view->reminder()->text().isEmpty() ||
            m_view->reminder()->text() == u"Please wait..."_s);
}

void TestFormView::chartsFromAnswer()
{
    load(fixture(u"type_chart_statistik"_s), u"type_chart_stat&type_form"_s);
    // "type_chart" wins over "type_form".
    QVERIFY(!m_view->groupDynamicChart->isHidden());
    QVERIFY(m_view->groupDynamicData->isHidden());
    QVERIFY(m_view->btSubmit->isHidden());
    // A colour may come as a decimal number: 1193046 is 0x123456, so red 0x12, green 0x34 and blue
    // 0x56.
    QCOMPARE(m_view->backgroundColor(), QColor::fromRgb(1193046));

    auto* bar = m_view->groupDynamicChart->findChild<QChartView*>(u"barChart"_s);
    QVERIFY(bar);
    // value(0) gives null for a chart without series, and the cast passes that on, so the next
    // check fails cleanly where at(0) would abort.
    auto* columns = qobject_cast<QStackedBarSeries*>(bar->chart()->series().value(0));
    QVERIFY(columns);
    QCOMPARE(columns->name(), u"Pengunjung"_s);
    QCOMPARE(columns->barWidth(), 0.8);
    // Item colours, the default green, and black for a colour that is no number; the item
    // without a category draws nothing.
    QHash<QString, QColor> colourOf;
    QHash<QString, double> valueOf;
    auto* axis = qobject_cast<QBarCategoryAxis*>(bar->chart()->axes(Qt::Horizontal).value(0));
    QCOMPARE(axis->categories(), (QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s}));
    // A bar set has one number per category, at the category's index on the axis. Zeros draw
    // nothing, so only the other cells tie a month to the colour and height of its column.
    for (QBarSet* set : columns->barSets())
        for (int i = 0; i < set->count(); ++i)
            if (set->at(i) != 0) {
                colourOf.insert(axis->categories().at(i), set->color());
                valueOf.insert(axis->categories().at(i), set->at(i));
            }
    QCOMPARE(colourOf.value(u"Jan"_s), QColor(0xFF, 0x66, 0x00));
    QCOMPARE(colourOf.value(u"Feb"_s), QColor(0x00, 0xCC, 0x00));
    QCOMPARE(colourOf.value(u"Mar"_s), QColor(Qt::black));
    // 3381759 is 0x3399FF, given as a decimal number like the background.
    QCOMPARE(colourOf.value(u"Apr"_s), QColor::fromRgb(3381759));
    QCOMPARE(valueOf.value(u"Feb"_s), 180.0);

    auto* pie = m_view->groupDynamicChart->findChild<QChartView*>(u"pieChart"_s);
    QVERIFY(pie);
    auto* slices = qobject_cast<QPieSeries*>(pie->chart()->series().value(0));
    QCOMPARE(slices->count(), 3);
    QCOMPARE(slices->slices().at(0)->label(), u"Utara"_s);
    QCOMPARE(slices->slices().at(0)->value(), 40.0);
    // Slices share the default green of the columns.
    QCOMPARE(slices->slices().at(1)->color(), QColor(0x00, 0xCC, 0x00));
    QCOMPARE(slices->slices().at(2)->color(), QColor(0x33, 0x66, 0xFF));

    // Headings: the subsection band, the two chart titles and the heading of the other type.
    QStringList headings;
    // Headings are plain labels, so all label texts are collected and each expected one is looked
    // up; order and further labels don't matter, and a failure names the heading.
    for (QLabel* l : m_view->groupDynamicChart->findChildren<QLabel*>())
        headings.append(l->text());
    for (const char* h : {"Statistik kunjungan", "Pengunjung per bulan", "Pembagian wilayah",
                          "Catatan: data sementara"})
        QVERIFY2(headings.contains(QLatin1String(h)), h);

    // A second answer replaces every chart.
    load(R"({"data":[{"type":"pie_chart","label":"Satu","value":[{"Bulan":"A","Jumlah":1}]}]})",
         u"type_chart_stat"_s);
    QTest::qWait(0);
    // Widgets retired with deleteLater() remain children until their DeferredDelete event is
    // handled. Sending these events now keeps the old bar and pie charts out of the count below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_view->groupDynamicChart->findChildren<QChartView*>().size(), 1);
    // This answer names no background, so the default returns; the colour of the earlier answer
    // doesn't stick.
    QCOMPARE(m_view->backgroundColor(), QColor(0x02, 0x1E, 0x93));
}

// The legend has a narrower rule than the mandatory flag: the number 1 and the text "1" show it,
// but JSON true doesn't.
void TestFormView::chartLegendRule_data()
{
    QTest::addColumn<QJsonValue>("legend");
    QTest::addColumn<bool>("shown");
    QTest::newRow("number 1") << QJsonValue(1) << true;
    QTest::newRow("text 1") << QJsonValue(u"1"_s) << true;
    QTest::newRow("text 0") << QJsonValue(u"0"_s) << false;
    QTest::newRow("true") << QJsonValue(true) << false;
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
}

void TestFormView::chartLegendRule()
{
    QFETCH(QJsonValue, legend);
    QFETCH(bool, shown);
    QJsonObject row{{u"type"_s, u"bar_chart"_s}, {u"value"_s, QJsonArray{}}};
    if (!legend.isUndefined())
        row.insert(u"show_legend"_s, legend);
    // Goes straight to createChart(), with no request to wait for. The empty value list still
    // makes a chart, which is enough to have a legend.
    m_view->createChart(QJsonObject{{u"data"_s, QJsonArray{row}}});
    auto* bar = m_view->groupDynamicChart->findChild<QChartView*>(u"barChart"_s);
    QVERIFY(bar);
    QCOMPARE(bar->chart()->legend()->isVisible(), shown);
}

void TestFormView::creditSimulation_data()
{
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("termIndex");
    QTest::addColumn<QString>("result");
    // Both figures equal the summed incomes times four for each year of the term: (30 + 15) * 4 *
    // 2 = 360, and 30 * 4 * 1 = 120 with the second income blank. Blanks around a number are
    // ignored.
    QTest::newRow("two years") << "30" << "15" << 1 << "360";
    QTest::newRow("blanks") << " 30 " << "" << 0 << "120";
    // Without a chosen term, or with text that isn't a number ("3o" has a letter o), the result
    // stays empty.
    QTest::newRow("no term") << "30" << "15" << -1 << "";
    QTest::newRow("not a number") << "3o" << "15" << 1 << "";
}

void TestFormView::creditSimulation()
{
    QFETCH(QString, income);
    QFETCH(QString, second);
    QFETCH(int, termIndex);
    QFETCH(QString, result);
    m_view->getDataForm(u"type_simulasi"_s);
    QVERIFY(!m_view->groupSimulasiKredit->isHidden());
    QVERIFY(m_view->btSubmit->isHidden());
    // The list runs from 1 to 30 years, so index i stands for i + 1 years: index 1 is two years,
    // index 29 is "30 Tahun".
    QCOMPARE(m_view->cbJangkaWaktu->count(), 30);
    QCOMPARE(m_view->cbJangkaWaktu->itemText(29), u"30 Tahun"_s);
    m_view->txtPenghasilan->setText(income);
    m_view->txtPenghasilan2->setText(second);
    m_view->cbJangkaWaktu->setCurrentIndex(termIndex);
    m_view->btHitung->click();
    const QString shown = m_view->txtMaxHarga->text();
    if (result.isEmpty()) {
        QCOMPARE(shown, QString());
    } else {
        // The expected text is made with the view's own formatter, so the test doesn't fix the
        // currency layout. The check after it looks for the bare digits, which works because the
        // results stay under 1000 and need no grouping.
        QCOMPARE(shown, m_view->currencyFormatter.toCurrencyString(result.toDouble(), u"Rp "_s, 0));
        QVERIFY2(shown.contains(result), qPrintable(shown));
    }
    // The search has nowhere to send: it says so; the simulation keeps its values.
    m_view->btSearch->click();
    QCOMPARE(m_shell.alerts, QStringList{InfoActions::text(u"nothingsent"_s)});
    QCOMPARE(m_view->txtPenghasilan->text(), income);
    QVERIFY(m_standin->server().requests().isEmpty());
}

// The groups column lists the visible groups in the order in which the test collects them,
// separated by blanks.
void TestFormView::fixedFormByEdition_data()
{
    QTest::addColumn<QString>("appsId");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QColor>("background");
    const QColor blue(0x02, 0x1E, 0x93);
    // An absent parameter and the literal text "null" both lead to the personal form.
    QTest::newRow("absent") << "" << QString() << "personal" << blue;
    QTest::newRow("null") << "" << "null" << "personal" << blue;
    QTest::newRow("member vesk") << "" << "daftar_anggota_vesk" << "personal company note" << blue;
    QTest::newRow("member qe") << "" << "daftar_anggota_qe" << "personal" << QColor(0, 0x80, 0);
    QTest::newRow("hospital") << "" << "reservasi_hospital" << "reservation" << QColor(0x4B, 0x4B, 0x4B);
    // The edition outranks the parameter: this one keeps its membership form even when the
    // hospital reservation is asked for, and the next shows the reservation without being asked.
    QTest::newRow("vesk edition, hospital") << "com.quorvane.kavro.vesk" << "reservasi_hospital"
                                            << "personal company note" << blue;
    QTest::newRow("tessoria edition") << "com.quorvane.kavro.tessoria" << "null" << "reservation"
                                      << QColor(0x4B, 0x4B, 0x4B);
}

void TestFormView::fixedFormByEdition()
{
    QFETCH(QString, appsId);
    QFETCH(QString, param);
    QFETCH(QString, groups);
    QFETCH(QColor, background);
    // Has to be set before getDataForm(), which reads the edition to choose the form. Rows without
    // an id keep the empty record from init().
    if (!appsId.isEmpty())
        AppsServices::getInstance()->apps =
            std::make_shared<Apps>(QJsonValue(QJsonObject{{u"apps_id"_s, appsId}}));
    m_view->getDataForm(param);
    QStringList shown;
    if (!m_view->groupDataPersonal->isHidden())
        shown << u"personal"_s;
    if (!m_view->groupDataCompany->isHidden())
        shown << u"company"_s;
    if (!m_view->groupNote->isHidden())
        shown << u"note"_s;
    if (!m_view->groupDataReservasi->isHidden())
        shown << u"reservation"_s;
    QCOMPARE(shown.join(u' '), groups);
    QCOMPARE(m_view->backgroundColor(), background);
    QVERIFY(!m_view->btSubmit->isHidden());

    // Reset empties the text fields and the buttons; the lists keep their choice.
    auto* name = m_view->findChild<TextBox*>(u"txtNamaPasien"_s);
    auto* kind = m_view->findChild<QComboBox*>(u"jenisDokter"_s);
    auto* day = m_view->findChild<QRadioButton*>(u"rdJadwalSenin"_s);
    name->setText(u"Budi"_s);
    kind->setCurrentIndex(2);
    day->setChecked(true);
    m_view->btReset->click();
    QCOMPARE(name->text(), QString());
    QVERIFY(!day->isChecked());
    QCOMPARE(kind->currentIndex(), 2);
    name->setText(u"Budi"_s);
    // Fixed forms have no address to send to: the button raises the same alert as a dynamic form
    // without one, and the input stays.
    m_view->btSubmit->click();
    QCOMPARE(m_shell.alerts, QStringList{InfoActions::text(u"nothingsent"_s)});
    QCOMPARE(name->text(), u"Budi"_s);
    QVERIFY(m_standin->server().requests().isEmpty());
}

// Takes pictures of one view in four states. Each getDataForm() swaps the visible group, so a
// picture has to be saved before the next state is asked for.
void TestFormView::reviewShots()
{
    ReviewShot shot(u"info"_s);
    QVERIFY(shot.prepare());
    m_view->setTitle(u"Pendaftaran Anggota"_s);
    // load() returns only after the answer has been handled, so the picture shows the built form
    // and not the waiting text.
    load(fixture(u"type_form_registrasi"_s));
    shot.save(m_view.get(), u"form_registrasi"_s);
    m_view->setTitle(u"Statistik"_s);
    load(fixture(u"type_chart_statistik"_s), u"type_chart_statistik"_s);
    shot.save(m_view.get(), u"form_charts"_s);
    m_view->setTitle(u"Simulasi Kredit"_s);
    m_view->getDataForm(u"type_simulasi"_s);
    m_view->txtPenghasilan->setText(u"12000000"_s);
    // Index 14 is a term of 15 years. The calculation is then called directly, so the result is
    // filled in before the picture.
    m_view->cbJangkaWaktu->setCurrentIndex(14);
    m_view->calculateCredit();
    shot.save(m_view.get(), u"form_simulation"_s);
    m_view->setTitle(u"Reservasi"_s);
    m_view->getDataForm(u"reservasi_hospital"_s);
    shot.save(m_view.get(), u"form_fixed_reservation"_s);
}

QTEST_MAIN(TestFormView)
#include "tst_FormView.moc"
