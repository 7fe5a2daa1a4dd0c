/*
 * Checks how a line's text and its time-out act on each other, that is, which writes start, keep
 * or stop the countdown. rules() replays short scripts of writes from its data table. The other
 * tests each build their own line for what a script can't show: elapsed time, the textChanged
 * signal and the end of the move-in effect. The order of setTimeOut and setText matters
 * throughout, because either write may change whether the line is counting.
 */
#include "client/views/ReminderView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestReminderView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rules_data();
    void rules();
    void runningTimeOutKeepsItsDeadline();
    void timeOutClearsWhateverIsShown();
    void moveInEndAppliesTheRule();
};

// A script of writes: "t=N" sets timeOut, "x=TEXT" sets text.
void TestReminderView::rules_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("counting");

    QTest::newRow("please wait stays")
        << QStringList{"t=0", "x=pleasewait"} << "pleasewait" << false;
    QTest::newRow("failure after wait counts")
        << QStringList{"t=0", "x=pleasewait", "t=2", "x=server says no"} << "server says no"
        << true;
    QTest::newRow("new request stops a running time-out")
        << QStringList{"t=2", "x=failed", "t=0", "x=pleasewait"} << "pleasewait" << false;
    QTest::newRow("negative acts as zero")
        << QStringList{"t=2", "x=failed", "t=-3"} << "failed" << false;
    // A fresh line already holds TIMEOUT_DEFAULT, yet a text alone doesn't set it counting; a
    // time-out must be written too.
    QTest::newRow("text alone while idle starts nothing")
        << QStringList{"x=hello"} << "hello" << false;
    QTest::newRow("success leaves the time-out running")
        << QStringList{"t=2", "x=failed", "x="} << "" << true;
    QTest::newRow("same value written again starts it") << QStringList{"x=a", "t=2"} << "a" << true;
}

void TestReminderView::rules()
{
    QFETCH(QStringList, script);
    ReminderView line;
    line.resize(800, 50);
    QCOMPARE(line.timeOut(), ReminderView::TIMEOUT_DEFAULT);
    QCOMPARE(line.text(), QString());
    for (const QString& step : script) {
        // Drops the two-character prefix. "x=" leaves an empty value, which is how a script clears
        // the text.
        const QString value = step.mid(2);
        if (step.startsWith(QLatin1String("t=")))
            line.setTimeOut(value.toInt());
        else
            line.setText(value);
    }
    QTEST(line.text(), "text");
    QTEST(line.isCounting(), "counting");
    QCOMPARE(line.lbl()->text(), line.text());
}

void TestReminderView::runningTimeOutKeepsItsDeadline()
{
    ReminderView line;
    line.setTimeOut(ReminderView::TIMEOUT_DEFAULT);
    line.setText(QStringLiteral("first"));
    QTest::qWait(300);
    line.setTimeOut(ReminderView::TIMEOUT_DEFAULT);
    line.setText(QStringLiteral("second"));
    // At least 300 ms have passed since the first write, so a kept deadline shows up as a smaller
    // remainder.
    QVERIFY2(line.remainingTime() <= 1850, "the second notice restarted the time-out");
    line.setTimeOut(10); // a longer time-out is not taken either
    QVERIFY(line.remainingTime() <= 1850);
}

void TestReminderView::timeOutClearsWhateverIsShown()
{
    ReminderView line;
    QSignalSpy changed(&line, &ReminderView::textChanged);
    line.setTimeOut(1);
    line.setText(QStringLiteral("first"));
    line.setText(QStringLiteral("written after the start"));
    // Polls until the text is empty; 3000 ms is only the upper limit for a time-out of 1.
    QTRY_COMPARE_WITH_TIMEOUT(line.text(), QString(), 3000);
    QVERIFY(!line.isCounting());
    QCOMPARE(changed.last().first().toString(), QString());
    // It fired once: a new text stays.
    line.setText(QStringLiteral("stays"));
    QVERIFY(!line.isCounting());
}

void TestReminderView::moveInEndAppliesTheRule()
{
    ReminderView line;
    line.resize(600, 50);
    line.setText(QStringLiteral("shown with the line"));
    QVERIFY(!line.isCounting());
    line.show();
    QTRY_VERIFY(line.loginFormShowEffect()->state() == QAbstractAnimation::Stopped);
    // No time-out was written here, so the count comes from the value the line was built with.
    QVERIFY(line.isCounting());
    QCOMPARE(line.lbl()->y(), 0);
}

// QTEST_MAIN creates the QApplication that widgets need before any test runs.
QTEST_MAIN(TestReminderView)
#include "tst_ReminderView.moc"
