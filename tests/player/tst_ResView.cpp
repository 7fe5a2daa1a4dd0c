/*
 * Checks the view that lists picture resolutions, shows the measured throughput and carries the
 * automatic-mode switch. One test feeds byte rates from a table and compares the label's text. The
 * other drives a shown view with both setter calls and real mouse clicks, using signal spies to
 * separate what the user does from what code does. The order of its steps matters, because the
 * counts in the spies add up from one step to the next.
 */
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/media/ResView.h"

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestResView : public QObject
{
    Q_OBJECT

    static RecordList<Res> renditions(const QList<int>& available)
    {
        RecordList<Res> list;
        const QStringList names{u"360p"_s, u"720p"_s, u"1080p"_s};
        for (int i = 0; i < available.size(); ++i) {
            auto r = std::make_shared<Res>();
            // QList::value gives an empty string past the third name, so a longer list still
            // builds.
            r->res_name = names.value(i);
            r->available = available[i];
            list << r;
        }
        return list;
    }
    static void tapRow(ResView& view, int row)
    {
        // visualRect needs a laid-out row, so the view must be shown with its list set first.
        const QRect r = view.resOption->visualRect(view.resOption->model()->index(row, 0));
        QTest::mouseClick(view.resOption->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void throughputText_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << QString();
        QTest::newRow("negative") << -5.0 << QString();
        QTest::newRow("not a number") << qQNaN() << QString();
        QTest::newRow("below half a kbit") << 63.0 << u"0Kbps"_s;
        QTest::newRow("half a kbit") << 64.0 << u"1Kbps"_s;
        // 128 bytes make one Kbit: 131007 / 128 = 1023.49 rounds to 1023, while 131008 / 128 =
        // 1023.5 would round to 1024 and so moves to Mbps.
        QTest::newRow("last Kbps") << 131007.0 << u"1023Kbps"_s;
        QTest::newRow("first Mbps") << 131008.0 << u"1.00Mbps"_s;
        // 147456 / 131072 is exactly 1.125, the tie between 1.12 and 1.13.
        QTest::newRow("tie goes up") << 147456.0 << u"1.13Mbps"_s;
        QTest::newRow("rounded") << 150000.0 << u"1.14Mbps"_s;
        QTest::newRow("ten") << 1310720.0 << u"10.00Mbps"_s;
    }
    void throughputText()
    {
        QFETCH(double, bytes);
        QFETCH(QString, text);
        ResView view;
        view.setBytepersec(bytes);
        QCOMPARE(view.txtKbps->text(), text);
    }

    void choosingAndTheAutoFlag()
    {
        ReviewBackdrop backdrop;
        backdrop.resize(520, 380);
        ResView view(&backdrop);
        view.setGeometry(70, 40, 380, 300);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        QSignalSpy chosen(&view, &ResView::resolutionChosen);
        QSignalSpy toggled(&view, &ResView::autoToggled);
        view.setResList(renditions({1, 0, 1}));
        view.setSelectedIndex(2); // from code: no choice
        QCOMPARE(view.selectedIndex(), 2);
        QVERIFY(chosen.isEmpty());
        tapRow(view, 1); // unavailable
        QVERIFY(chosen.isEmpty());
        tapRow(view, 0);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 0);

        view.setSelectedIndex(2);
        view.setBytepersec(150000);
        view.setAuto(true);
        ReviewShot().save(&backdrop, u"resview-auto-on-one-unavailable"_s);
        QTest::mouseClick(view.autoLabel, Qt::LeftButton);
        QTest::mouseClick(view.autoLabel, Qt::LeftButton);
        // Exactly two signals for two clicks also proves that setAuto(true) above emitted none.
        QCOMPARE(toggled.size(), 2);
        QCOMPARE(toggled[0].first().toBool(), false);
        QCOMPARE(toggled[1].first().toBool(), true);
        view.setAuto(false);
        view.setResList(renditions({1, 1, 1}));
        view.setSelectedIndex(0);
        ReviewShot().save(&backdrop, u"resview-auto-off"_s);
    }
};

QTEST_MAIN(TestResView)
#include "tst_ResView.moc"
