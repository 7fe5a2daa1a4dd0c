// The chat's progress and alert pop-ups, the panel's four operations over them and the
// invitation tab's option look.
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/chat/AlertDialog.h"
#include "client/chat/ChatDialogHost.h"
#include "client/chat/ProgressDialog.h"
#include "client/components/BusyIndicator.h"
#include "client/skins/InivitationRadioButtonSkin.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/user/UserActivity.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Expected captions come from the same translations the dialogs use, so the checks hold in
// whatever language is active.
QString key(const char* name)
{
    return LanguageManager::instance().getTranslation(QLatin1String(name));
}
} // namespace

class TestChatDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageAlertHasOneCloseControl()
    {
        ReviewBackdrop root;
        root.resize(800, 600);
        chat::ChatDialogHost host(&root);
        chat::AlertDialog* alert = host.alertDialog();
        // The host's alert takes the width of its parent and a height of 60. An alert opened
        // without a host fills the parent instead, see captionsAndSize().
        QCOMPARE(alert->size(), QSize(800, 60));
        int runs = 0;
        host.openAlertDialog(QStringLiteral("Sent"));
        QVERIFY(alert->isOpen());
        QVERIFY(!alert->isModal());
        // No value at all means there is no yes control. An empty string is something else: it
        // asks for the default caption.
        QVERIFY(!alert->positiveBtnText());
        QVERIFY(alert->btnYes->isHidden());
        QCOMPARE(alert->btnNo->text(), key("close"));
        QCOMPARE(alert->alert_message->text(), QStringLiteral("Sent"));
        alert->btnNo->click();
        QVERIFY(!alert->isOpen());
        QCOMPARE(runs, 0);
    }

    void questionsRunTheirActionOnlyOnYes()
    {
        ReviewBackdrop root;
        root.resize(800, 600);
        chat::ChatDialogHost host(&root);
        chat::AlertDialog* alert = host.alertDialog();
        // Takes the number of each question whose action ran, so a wrong action, a repeated one
        // and a missing one all show up in one comparison.
        QList<int> ran;

        host.openAlertDialog(QStringLiteral("q1"), true, [&] { ran << 1; });
        QVERIFY(!alert->btnYes->isHidden());
        QCOMPARE(alert->btnYes->text(), key("yes"));
        QCOMPARE(alert->btnNo->text(), key("no"));
        alert->btnNo->click();
        QVERIFY(ran.isEmpty());

        // A second question replaces the first: only its action runs, once.
        host.openAlertDialog(QStringLiteral("q2"), true, [&] { ran << 2; });
        host.openAlertDialog(QStringLiteral("q3"), true, [&] { ran << 3; });
        alert->btnYes->click();
        QCOMPARE(ran, QList<int>{3});
        QVERIFY(!alert->isOpen());
        // Opened again past the host, with no new question. A yes now would append a second 3 if
        // the action had been kept after its first run.
        alert->open(&root);
        alert->btnYes->click();
        QCOMPARE(ran, QList<int>{3});

        // Closed unanswered, or replaced by a message: nothing runs.
        host.openAlertDialog(QStringLiteral("q4"), true, [&] { ran << 4; });
        host.closeAlertDialog();
        QVERIFY(!alert->isOpen());
        host.openAlertDialog(QStringLiteral("q5"), true, [&] { ran << 5; });
        // The plain message has to drop q5's action as well as hide the yes control; otherwise the
        // action would stay armed behind a dialog that no longer asks anything.
        host.openAlertDialog(QStringLiteral("failed"));
        QVERIFY(alert->btnYes->isHidden());
        QCOMPARE(alert->btnNo->text(), key("close"));
        alert->btnNo->click();
        QCOMPARE(ran, QList<int>{3});
    }

    void captionsAndSize()
    {
        ReviewBackdrop root;
        root.resize(800, 600);
        chat::AlertDialog alert(&root);
        // Counts changes, not assignments: two captions and one message make three, and setting
        // the same message again adds none.
        QSignalSpy changes(&alert, &chat::AlertDialog::propertyChange);
        // An empty caption is replaced by the translated default, so the getter returns "yes" in
        // the active language and not the empty string.
        alert.setPositiveBtnText(QString(""));
        QCOMPARE(alert.positiveBtnText(), std::optional<QString>(key("yes")));
        alert.setNegativeBtnText(QString(""));
        QCOMPARE(alert.negativeBtnText(), std::optional<QString>(key("no")));
        alert.message = QStringLiteral("m");
        QCOMPARE(changes.size(), 3);
        alert.message = QStringLiteral("m");
        QCOMPARE(changes.size(), 3);
        alert.open(&root);
        QVERIFY(!alert.btnYes->isHidden());
        // The yes control follows its caption while open.
        alert.setPositiveBtnText(std::nullopt);
        QVERIFY(alert.btnYes->isHidden());
        alert.close(false);
        // Resized while the dialog is closed: opening has to take the parent's size afresh instead
        // of reusing 800 x 600.
        root.resize(1024, 700);
        alert.open(&root);
        QCOMPARE(alert.size(), QSize(1024, 700));
    }

    void fontSizeIsReadOnce()
    {
        UserActivity* ua = UserActivity::getInstance();
        // UserActivity is one shared instance, so the size found here is put back at the end for
        // the tests that follow.
        const int before = ua->getFontSize();
        ua->saveFontSize(31);
        chat::AlertDialog alert;
        ua->saveFontSize(40);
        // The dialog was built at 31 and the saved size is 40 by now. Staying at 31 shows that the
        // size is taken in the constructor and not followed later.
        QCOMPARE(alert.fontSize(), 31);
        QCOMPARE(alert.alert_message->font().pixelSize(), 31);
        // Zero is no usable pixel size; a dialog built now has to fall back to a positive one of
        // its own.
        ua->saveFontSize(0);
        chat::AlertDialog fallback;
        QVERIFY(fallback.fontSize() > 0);
        ua->saveFontSize(before);
    }

    void progressOpensOnceAndChangesItsText()
    {
        ReviewBackdrop root;
        root.resize(800, 600);
        chat::ChatDialogHost host(&root);
        chat::ProgressDialog* progress = host.progressDialog();
        // Set up before the first opening, so that opening is counted too.
        QSignalSpy opened(progress, &PopUpContainer::opened);
        host.openProgressDialog();
        // Opened without a text, the dialog shows the translated "pleasewait".
        QCOMPARE(progress->message.value(), key("pleasewait"));
        QVERIFY(progress->indeterminate.value());
        // Further calls while the dialog is open change the text in place. Had each of them opened
        // it again, the count below would be 4 instead of 1.
        for (const QString& text : {QStringLiteral("a 10%"), QStringLiteral("a 20%"), QStringLiteral("a 30%")}) {
            host.openProgressDialog(text);
            QCOMPARE(progress->label()->text(), text);
        }
        QCOMPARE(opened.size(), 1);
        host.closeProgressDialog();
        QVERIFY(!progress->isOpen());
        // Closing a closed dialog has to be harmless, since an operation may finish after the user
        // has dismissed it.
        host.closeProgressDialog();
        QVERIFY(!progress->isOpen());

        // Closed by the user meanwhile: the later close finds nothing to do.
        host.openProgressDialog();
        progress->btnClose->click();
        QVERIFY(!progress->isOpen());
        host.closeProgressDialog();
        // Two openings in all: the first one with its three text changes, and the one after the
        // close.
        QCOMPARE(opened.size(), 2);
    }

    void radioSkinStates()
    {
        QRadioButton button(QStringLiteral("Requests"));
        // Set before the skin is made, which picks the size up from the button's dynamic property.
        button.setProperty("fontSize", 22);
        auto* skin = new InivitationRadioButtonSkin(&button);
        QCOMPARE(skin->labelFontSize(), 22);
        QCOMPARE(skin->currentState(), QStringLiteral("up"));
        button.setChecked(true);
        // A checked button appends "AndSelected" to the name of its base state, and disabled or
        // down replaces "up" in that name.
        QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
        button.setEnabled(false);
        QCOMPARE(skin->currentState(), QStringLiteral("disabledAndSelected"));
        button.setEnabled(true);
        button.setDown(true);
        // setDown() changes the flag without emitting pressed(), so the signal is sent by hand to
        // let the skin look at the button again.
        Q_EMIT button.pressed();
        QCOMPARE(skin->currentState(), QStringLiteral("downAndSelected"));
    }

    void review()
    {
        const ReviewShot shot(QStringLiteral("chat"));
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        ReviewBackdrop root;
        root.resize(1280, 720);
        root.show();
        chat::ChatDialogHost host(&root);
        host.openAlertDialog(key("areyousureleavegroup"), true, [] {});
        shot.save(&root, QStringLiteral("dialog_question"));
        host.openAlertDialog(QStringLiteral("Couldn't upload file. Max file fize is 5MB"));
        shot.save(&root, QStringLiteral("dialog_alert"));
        // Closed before the next picture, so that it shows the progress dialog alone.
        host.closeAlertDialog();
        host.openProgressDialog(key("uploadingaudio") + QStringLiteral(" 42%"));
        shot.save(&root, QStringLiteral("dialog_progress"));
        host.closeProgressDialog();

        QWidget tabs(&root);
        tabs.setGeometry(40, 40, 600, 80);
        auto* row = new QHBoxLayout(&tabs);
        for (const QString& caption : {QStringLiteral("Invitations"), key("search")}) {
            auto* b = new QRadioButton(caption, &tabs);
            b->setMinimumHeight(60);
            new InivitationRadioButtonSkin(b);
            row->addWidget(b);
        }
        // Checks one of the two buttons, so a single picture shows the selected and the plain look
        // side by side.
        qobject_cast<QRadioButton*>(row->itemAt(0)->widget())->setChecked(true);
        // root is visible already, and a child added to a visible widget stays hidden until it is
        // shown itself.
        tabs.show();
        shot.save(&root, QStringLiteral("dialog_radio_tabs"));
    }
};

QTEST_MAIN(TestChatDialogs)
#include "tst_ChatDialogs.moc"
