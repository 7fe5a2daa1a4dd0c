// The settings panel: what it reads at creation, and each control's write-through to the
// stored settings and the edition record.
#include "UserMenuTestSupport.h"
#include "client/components/ClickSound.h"
#include "client/account/SettingView.h"
#include "foundation/platform/KeyValueStore.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>

// A panel takes its selections from the stored settings when it is created. The tests therefore
// write through one panel or through UserActivity, and build a second panel to see what was really
// stored.
class TestSettingView : public QObject
{
    Q_OBJECT

    UserActivity* user() const { return UserActivity::getInstance(); }
    Apps* apps() const { return AppsServices::getInstance()->apps.get(); }

private Q_SLOTS:
    void init()
    {
        freshStart();
        // Clears the saved language, which is held by a singleton and could otherwise carry over
        // from the test before.
        LanguageManager::instance().saveLanguage(std::nullopt);
        setEdition({});
    }
    void cleanup() { closeRoot(); }

    void firstRunSelections()
    {
        SettingView panel;
        QVERIFY(panel.switchSound->isChecked());
        QCOMPARE(panel.soundIndex(), 1);
        QVERIFY(panel.langOpt1->isChecked() && panel.modeOpt1->isChecked() &&
                panel.formatOpt1->isChecked());
        QCOMPARE(panel.langOpt1->text(), QStringLiteral("English"));
        QCOMPARE(panel.langOpt2->text(), QStringLiteral("Bahasa"));
        // The panel's own sound runs opposite to the switch: volume 0.0 while the switch is on and
        // 0.1 while it is off.
        QCOMPARE(panel.sound()->volume(), 0.0);

        // Saved before the second panel is built, since that one must pick the values up on
        // creation. The value 1 stands for the second option of each pair.
        user()->saveLowPower(1);
        user()->saveModeDevice(1);
        user()->saveAudioClickPref(false);
        SettingView stored;
        QVERIFY(stored.formatOpt2->isChecked() && stored.modeOpt2->isChecked());
        QVERIFY(!stored.switchSound->isChecked());
        QCOMPARE(stored.sound()->volume(), 0.1);
    }

    void displayModeStepsAndClamps_data()
    {
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("taps"); // P phone, T TV
        // A flat list of pairs: after tap i the font is at 2 * i and the icon at 2 * i + 1, so it
        // needs two entries for each letter in taps.
        QTest::addColumn<QList<int>>("after"); // font, icon after each tap
        // A phone tap takes 10 off the font and 30 off the icon, then clamps: 15 gives 5, raised
        // to 10, and 60 gives 30, raised to 50.
        QTest::newRow("phone clamps up") << 15 << 60 << "P" << QList<int>{10, 50};
        // A TV tap adds 10 and 30. The fourth tap would reach 58 and 180, and the upper bounds
        // hold them at 50 and 150.
        QTest::newRow("tv four times") << 18 << 60 << "TTTT"
                                       << QList<int>{28, 90, 38, 120, 48, 150, 50, 150};
        // The step comes before the clamp: 64 - 10 is 54, cut to 50, while the icon goes from 100
        // to 70 within its range.
        QTest::newRow("derived font above the bound") << 64 << 100 << "P" << QList<int>{50, 70};
        QTest::newRow("tv the same way") << 64 << 100 << "T" << QList<int>{50, 130};
    }
    void displayModeStepsAndClamps()
    {
        QFETCH(int, font);
        QFETCH(int, icon);
        QFETCH(QString, taps);
        QFETCH(QList<int>, after);
        user()->saveFontSize(font);
        user()->saveIconSize(icon);
        SettingView panel;
        // Repeated letters click a radio button that is already checked, and each click must still
        // step the sizes. A handler tied to the toggled signal would miss those, because the
        // checked state does not change.
        for (int i = 0; i < taps.size(); ++i) {
            const bool tv = taps.at(i) == QLatin1Char('T');
            (tv ? panel.modeOpt2 : panel.modeOpt1)->click();
            QCOMPARE(user()->getModeDevice(), tv ? 1 : 0);
            QCOMPARE(user()->getFontSize(), after.at(2 * i));
            QCOMPARE(user()->getIconSize(), after.at(2 * i + 1));
            // The edition record has to follow the stored setting at every tap, not only at the
            // end.
            QCOMPARE(apps()->font_size.value(), after.at(2 * i));
            QCOMPARE(apps()->icon_size.value(), after.at(2 * i + 1));
        }
    }

    void soundFormatAndSliders()
    {
        // The root is needed here because the switch also drives the click sound that the root
        // container owns.
        MainView* root = openRoot();
        SettingView panel;
        panel.switchSound->click();
        QVERIFY(!user()->getAudioClickPref());
        QCOMPARE(root->soundEffect->volume(), 0.0);
        QCOMPARE(panel.sound()->volume(), 0.1);
        panel.switchSound->click();
        QVERIFY(user()->getAudioClickPref());
        QCOMPARE(root->soundEffect->volume(), ClickSound::ON_VOLUME);

        panel.formatOpt2->click();
        QCOMPARE(user()->getLowPower(), 1);
        QCOMPARE(panel.formatIndex(), 1);
        panel.formatOpt1->click();
        QCOMPARE(user()->getLowPower(), 0);

        // A drag stores its value only when the thumb is let go.
        panel.fontSize->setSliderDown(true);
        panel.fontSize->setValue(33);
        // Still 0, the value of a store without a saved font size, although the slider already
        // stands at 33.
        QCOMPARE(user()->getFontSize(), 0);
        // Releasing the slider is what writes the value, both to the stored settings and to the
        // edition record.
        panel.fontSize->setSliderDown(false);
        QCOMPARE(user()->getFontSize(), 33);
        QCOMPARE(apps()->font_size.value(), 33);
        panel.iconSize->setSliderDown(true);
        panel.iconSize->setValue(120);
        panel.iconSize->setSliderDown(false);
        QCOMPARE(user()->getIconSize(), 120);
        QCOMPARE(apps()->icon_size.value(), 120);
    }

    void everyLanguageTapSaysSo()
    {
        SettingView panel;
        int changes = 0;
        // The listener captures the counter by reference, so the counter is declared after the
        // panel only because no event is sent while the panel is being destroyed.
        panel.addEventListener(SettingView::ChangeLanguage, [&](const Event&) { ++changes; });
        panel.langOpt1->click(); // already selected: saved and announced again
        QCOMPARE(changes, 1);
        QCOMPARE(LanguageManager::instance().getLanguage().value, QStringLiteral("en_US"));
        panel.langOpt2->click();
        QCOMPARE(changes, 2);
        QCOMPARE(LanguageManager::instance().getLanguage().value, QStringLiteral("ja_JP"));
        QCOMPARE(LanguageManager::instance().localeChain(), QStringList{QStringLiteral("ja_JP")});
        QCOMPARE(panel.languageIndex(), 1);
        SettingView reread;
        QVERIFY(reread.langOpt2->isChecked());
        // Returns the shared language manager to the first language.
        panel.langOpt1->click();
    }
};

QTEST_MAIN(TestSettingView)
#include "tst_SettingView.moc"
