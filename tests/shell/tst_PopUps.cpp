/*
 * Opens the pop-ups over a real root window and checks what a user meets: which widget gets a tap
 * or a key, what each button reports, and whether the box fits the screen. Before every test and
 * every data row, init() builds the root with a text field beneath, makes it the root container
 * and diverts opened links into m_opened; cleanup() undoes the shared hooks. The tests then act by
 * mouse, key or direct call and read the outcome from signals and visible widgets. Functions
 * ending in _data supply the rows for the test of the same name.
 */
#include "client/components/BusyIndicator.h"
#include "client/components/SystemBrowser.h"
#include "foundation/user/UserActivity.h"
#include "foundation/event/AlertDialogEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/Platform.h"
#include "client/views/AlertDialog.h"
#include "client/views/AppsAlert.h"
#include "client/views/PopUpContainer.h"
#include "client/views/TermConditionDialog.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestPopUps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void overlayFollowsOwner();
    void modalBlocksInputBeneath_data();
    void modalBlocksInputBeneath();
    void alertAnswers_data();
    void alertAnswers();
    void alertLayouts();
    void alertLongTextStaysOnScreen();
    void dialogsFitASmallScreen_data();
    void dialogsFitASmallScreen();
    void startupButtons_data();
    void startupButtons();
    void startupTimeOut();
    void startupLinkAndClose();
    void browserAllowsOnlyWebAndStore_data();
    void browserAllowsOnlyWebAndStore();
    void termsOverAnotherPopUp();

private:
    std::unique_ptr<QWidget> m_root;
    // A child of m_root that stands for the application under a pop-up: what it receives shows
    // whether input got through.
    QLineEdit* m_beneath = nullptr;
    // Links that reached the system opener. The opener only records them, so no browser starts
    // during the tests.
    QList<QUrl> m_opened;
};

void TestPopUps::init()
{
    m_root = std::make_unique<QWidget>();
    m_root->resize(1280, 720);
    m_beneath = new QLineEdit(m_root.get());
    m_beneath->setGeometry(10, 10, 200, 40);
    m_root->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
    m_beneath->setFocus();
    // Used by pop-ups opened without naming an owner, as openDialog() does in
    // termsOverAnotherPopUp().
    PopUpContainer::setRootContainer(m_root.get());
    m_opened.clear();
    SystemBrowser::setOpener([this](const QUrl& u) {
        m_opened.append(u);
        return true;
    });
}

void TestPopUps::cleanup()
{
    // The opener lives outside this object and holds a lambda that captured it, so it is taken
    // back after each test.
    SystemBrowser::setOpener({});
    // browserAllowsOnlyWebAndStore() pretends to run on other systems; resetting the text keeps
    // that from reaching later tests.
    Platform::setVersionText(QString());
    m_root.reset();
}

void TestPopUps::overlayFollowsOwner()
{
    AlertDialog dlg;
    QSignalSpy opened(&dlg, &PopUpContainer::opened);
    dlg.open(m_root.get(), false);
    // Read right after open() with no event loop in between, so opened has to be emitted within
    // the call.
    QCOMPARE(opened.size(), 1);
    QVERIFY(dlg.isOpen());
    QCOMPARE(dlg.parentWidget(), m_root.get());
    QCOMPARE(dlg.geometry(), m_root->rect());
    m_root->resize(1920, 1080);
    // The overlay covers its owner completely and follows a resize at once; a part left uncovered
    // would let taps past a modal pop-up.
    QCOMPARE(dlg.geometry(), QRect(0, 0, 1920, 1080));
    dlg.open(m_root.get(), true); // already open: stays as it was opened
    QVERIFY(!dlg.isModal());
    QCOMPARE(opened.size(), 1);
}

void TestPopUps::modalBlocksInputBeneath_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("modal") << true;
    QTest::newRow("not modal") << false;
}

void TestPopUps::modalBlocksInputBeneath()
{
    QFETCH(bool, modal);
    AlertDialog dlg;
    dlg.setMessage(QStringLiteral("Hello"));
    dlg.open(m_root.get(), modal);
    QApplication::processEvents();
    // A tap beside the box lands on the dialog only when it is modal.
    QWidget* hit = m_root->childAt(m_beneath->geometry().center());
    // The overlay is as large as the root in both cases, so geometry cannot explain the
    // difference: when it is not modal, the point beside the box must fall through to the field.
    QCOMPARE(hit == m_beneath, !modal);
    // Keys meant for a field beneath.
    QTest::keyClicks(m_beneath, QStringLiteral("abc"));
    // The keys were sent straight to the field, not to the focus widget, so an empty text means
    // the modal dialog stops them even when they are addressed beneath it.
    QCOMPARE(m_beneath->text(), modal ? QString() : QStringLiteral("abc"));
    if (modal)
        QVERIFY(dlg.isAncestorOf(QApplication::focusWidget()));
    dlg.close(false);
    // Shows that the block ends with close(): "d" arrives whether or not "abc" did before.
    QTest::keyClicks(m_beneath, QStringLiteral("d"));
    QVERIFY(m_beneath->text().endsWith(QLatin1Char('d')));
}

void TestPopUps::alertAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected"); // what listeners saw, in order
    QTest::newRow("yes") << "btnYes"
                         << "onPositiveClicked,closed:1";
    QTest::newRow("no") << "btnNo"
                        << "onNegativeClicked,closed:1";
    // The close button gives neither a yes nor a no event, yet still closes with commit set.
    QTest::newRow("close") << "btnClose"
                           << "closed:1";
}

void TestPopUps::alertAnswers()
{
    QFETCH(QString, button);
    AlertDialog dlg;
    // Collects dialog events and the closed signal in one list, so the comparison also checks
    // their order: the answer first, then the closing.
    QStringList seen;
    for (const QString& type :
         {AlertDialogEvent::onPositiveClicked, AlertDialogEvent::onNegativeClicked})
        dlg.addEventListener(
            type, [&seen](const Event& e) { seen << e.type(); }, this);
    connect(&dlg, &PopUpContainer::closed, this, [&seen](bool commit, const QVariant&) {
        seen << QStringLiteral("closed:%1").arg(int(commit));
    });
    // The close button and the yes/no pair exclude each other, so each row needs the layout in
    // which its button is visible.
    dlg.setCloseButtonVisible(button == QLatin1String("btnClose"));
    dlg.open(m_root.get(), true);
    auto* b = dlg.findChild<QPushButton*>(button);
    QVERIFY(b && b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton);
    QTEST(seen.join(QLatin1Char(',')), "expected");
    QVERIFY(!dlg.isOpen());
    QVERIFY(!dlg.isVisible());
}

void TestPopUps::alertLayouts()
{
    AlertDialog dlg;
    dlg.open(m_root.get(), false);
    QSignalSpy message(&dlg, &AlertDialog::messageChanged);
    dlg.setMessage(QStringLiteral("Unable to play"));
    QCOMPARE(message.size(), 1);
    QCOMPARE(dlg.alert_message()->text(), QStringLiteral("Unable to play"));

    // One switch drives both layouts: showing the close button hides the yes/no frame, and the
    // other way round.
    dlg.setCloseButtonVisible(true);
    QVERIFY(dlg.btnClose()->isVisible());
    QVERIFY(!dlg.YesNoFrame()->isVisible());
    dlg.setCloseButtonVisible(false);
    QVERIFY(!dlg.btnClose()->isVisible());
    QVERIFY(dlg.YesNoFrame()->isVisible());

    QCOMPARE(dlg.btnYes()->text(),
             LanguageManager::instance().getTranslation(QStringLiteral("yes")));
    QCOMPARE(dlg.btnNo()->text(), LanguageManager::instance().getTranslation(QStringLiteral("no")));
    dlg.setPositiveButton(QStringLiteral("Continue"));
    dlg.setNegativeButton(QStringLiteral("Start over"));
    QCOMPARE(dlg.btnYes()->text(), QStringLiteral("Continue"));
    QCOMPARE(dlg.btnNo()->text(), QStringLiteral("Start over"));
    // An empty text does not blank the button but puts the translated default back.
    dlg.setPositiveButton(QString());
    QCOMPARE(dlg.btnYes()->text(),
             LanguageManager::instance().getTranslation(QStringLiteral("yes")));

    // Server text is never read as HTML.
    dlg.setMessage(QStringLiteral("<img src=\"file:///etc/hostname\"><b>x</b>"));
    // QLabel would otherwise detect the tags by itself and show them as rich text, image included.
    QCOMPARE(dlg.alert_message()->textFormat(), Qt::PlainText);
}

// Tries the extremes for the layout: a single word of 200000 characters with no place to break,
// 100000 characters of short words, and no text.
void TestPopUps::alertLongTextStaysOnScreen()
{
    AlertDialog dlg;
    dlg.open(m_root.get(), true);
    for (const QString& text :
         {QString(200000, QLatin1Char('x')), QStringLiteral("word ").repeated(20000), QString()}) {
        dlg.setMessage(text);
        QApplication::processEvents();
        // Applies pending layout changes at once, so the box's geometry is the one for the text
        // just set.
        dlg.layout()->activate();
        QVERIFY2(m_root->rect().contains(dlg.box()->geometry()),
                 qPrintable(
                     QStringLiteral("box %1x%2").arg(dlg.box()->width()).arg(dlg.box()->height())));
        // Nobody asked for the close button here, so this also pins it as the default layout.
        QVERIFY(dlg.btnClose()->isVisible());
    }
}

// Three dialogs on two screen sizes give six rows, each named after both.
void TestPopUps::dialogsFitASmallScreen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("screen");
    for (const char* d : {"alert", "startup", "terms"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 800x480").arg(QLatin1String(d))))
            << QString::fromLatin1(d) << QSize(800, 480);
        QTest::newRow(qPrintable(QStringLiteral("%1 1024x600").arg(QLatin1String(d))))
            << QString::fromLatin1(d) << QSize(1024, 600);
    }
}

void TestPopUps::dialogsFitASmallScreen()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, screen);
    m_root->resize(screen);
    // 32 characters repeated 40 times make 1280, enough to put pressure on an 800 by 480 screen.
    const QString longText = QStringLiteral("A long message from the server. ").repeated(40);
    std::unique_ptr<PopUpContainer> dlg;
    if (dialog == QLatin1String("alert")) {
        auto* a = new AlertDialog;
        a->setMessage(longText);
        dlg.reset(a);
    } else if (dialog == QLatin1String("startup")) {
        auto* a = new AppsAlert;
        a->present(longText, QStringLiteral("http://dl.example/client.apk"), 0);
        // A link keeps the reload button hidden, so it is shown by hand to test the fullest case,
        // with link, reload and close button together.
        a->btnReload()->show();
        dlg.reset(a);
    } else {
        auto* t = new TermConditionDialog;
        // The dialog deletes itself after closing by default. Here the unique_ptr owns it, and a
        // second deletion must not happen.
        t->setDropOnClose(false);
        t->setPromoCode(QStringLiteral("SPRING24"));
        dlg.reset(t);
    }
    dlg->open(m_root.get(), true);
    QApplication::processEvents();
    dlg->layout()->activate();
    const QRect box = dlg->box()->geometry();
    QVERIFY2(m_root->rect().contains(box), qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                                          .arg(box.x())
                                                          .arg(box.y())
                                                          .arg(box.width())
                                                          .arg(box.height())));
    // The content has the room it needs (nothing squeezed over anything else).
    QVERIFY2(
        box.height() >= dlg->box()->minimumSizeHint().height(),
        qPrintable(QStringLiteral("content needs %1").arg(dlg->box()->minimumSizeHint().height())));
    // Every button whole inside the box.
    for (QPushButton* b : dlg->box()->findChildren<QPushButton*>()) {
        // Hidden buttons are not laid out, so their geometry says nothing. Visibility is asked
        // relative to the dialog, whatever the state of the window.
        if (!b->isVisibleTo(dlg.get()))
            continue;
        // A button may sit in a nested frame, so its corner is mapped into the box before the
        // rectangles are compared.
        const QRect r(b->mapTo(dlg->box(), QPoint(0, 0)), b->size());
        QVERIFY2(dlg->box()->rect().contains(r), qPrintable(b->text()));
    }
}

void TestPopUps::startupButtons_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("reload");
    QTest::newRow("bare http, refused") << "http://" << 0 << false << true;
    QTest::newRow("bare http, accepted") << "http://" << 1 << false << false;
    QTest::newRow("download, refused") << "http://dl.example/client.apk" << 0 << true << false;
    QTest::newRow("store, accepted") << "market://details?id=x" << 1 << true << false;
    QTest::newRow("no link, refused") << "" << 0 << false << true;
    QTest::newRow("eight characters") << "http://a" << -1 << true << false;
}

void TestPopUps::startupButtons()
{
    QFETCH(QString, href);
    QFETCH(int, status);
    QFETCH(bool, link);
    // Any value other than 0 would do: it makes a reset to 0 distinguishable from a counter left
    // alone.
    UserActivity::getInstance()->saveCountDownloadReminder(4);
    AppsAlert dlg;
    dlg.open(m_root.get(), false);
    // present() returns whether it offers a link, which must agree with the visible button checked
    // further down.
    QTEST(dlg.present(QStringLiteral("Please update"), href, status), "link");
    // Without a link to offer, the download reminder starts over.
    QCOMPARE(UserActivity::getInstance()->getCountDownloadReminder(), link ? 4 : 0);
    QCOMPARE(dlg.message(), QStringLiteral("Please update"));
    QCOMPARE(dlg.href(), href);
    QVERIFY(dlg.progressIndicator()->isHidden());
    QVERIFY(dlg.btnClose()->isVisible());
    QTEST(dlg.btnHref()->isVisible(), "link");
    QTEST(dlg.btnReload()->isVisible(), "reload");
}

// Three separate dialogs, as each case needs a fresh timer: it runs out, an answer comes first, or
// the dialog is closed while waiting.
void TestPopUps::startupTimeOut()
{
    {
        AppsAlert dlg;
        QCOMPARE(dlg.timeOutTimer()->interval(), AppsAlert::TIMEOUT_MS);
        QVERIFY(!dlg.timeOutTimer()->isActive());
        dlg.setMessage(QStringLiteral("Connecting"));
        // Shortened only after the real interval has been compared with TIMEOUT_MS, so the test
        // need not wait that long.
        dlg.timeOutTimer()->setInterval(10);
        dlg.open(m_root.get(), false);
        // While waiting there is no way to close; the time-out brings the button and replaces the
        // message.
        QVERIFY(dlg.btnClose()->isHidden());
        QTRY_VERIFY(dlg.btnClose()->isVisible());
        QCOMPARE(dlg.message(),
                 LanguageManager::instance().getTranslation(QStringLiteral("progresstimeout")));
    }
    {
        AppsAlert dlg;
        dlg.timeOutTimer()->setInterval(10);
        dlg.open(m_root.get(), false);
        dlg.present(QStringLiteral("Server news"), QString(), 1);
        // Passes whether present() stopped the timer or it ran out; the next line then makes sure
        // the server's message was not overwritten by the time-out text.
        QTRY_VERIFY(!dlg.timeOutTimer()->isActive());
        QCOMPARE(dlg.message(), QStringLiteral("Server news"));
    }
    {
        AppsAlert dlg;
        dlg.open(m_root.get(), false);
        QVERIFY(dlg.timeOutTimer()->isActive());
        dlg.close(false);
        // A timer left running could still change a dialog that is already closed.
        QVERIFY(!dlg.timeOutTimer()->isActive());
    }
}

// Reload closes with commit true and close with false, which lets the listener tell a retry from
// giving up. Each pass uses a new dialog, since closing ends the first.
void TestPopUps::startupLinkAndClose()
{
    for (const auto& [button, commit] :
         {std::pair{"btnReload", true}, std::pair{"btnClose", false}}) {
        AppsAlert dlg;
        QSignalSpy closed(&dlg, &PopUpContainer::closed);
        dlg.open(m_root.get(), false);
        dlg.present(QStringLiteral("Update"), QStringLiteral("https://dl.example/new"), 0);
        QTest::mouseClick(dlg.btnHref(), Qt::LeftButton);
        // Clicked twice on purpose: following the link neither closes the dialog nor uses up the
        // button.
        QTest::mouseClick(dlg.btnHref(), Qt::LeftButton);
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened.first(), QUrl(QStringLiteral("https://dl.example/new")));
        QVERIFY(dlg.isOpen());
        m_opened.clear();
        auto* b = dlg.findChild<QPushButton*>(QString::fromLatin1(button));
        b->show(); // reload is hidden with a link; the dialog still answers it
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), commit);
    }
}

// Each row pairs a system's version text with an address. http and https pass once they have a
// host, with outer blanks ignored and the scheme in either case; market passes on Android alone.
void TestPopUps::browserAllowsOnlyWebAndStore_data()
{
    QTest::addColumn<QString>("os");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "LNX"
                          << "http://a.example/x" << true;
    QTest::newRow("https, spaced") << "LNX"
                                   << "  https://a.example/x?y=1 " << true;
    QTest::newRow("upper-case scheme") << "LNX"
                                       << "HTTP://A.EXAMPLE/" << true;
    QTest::newRow("store on Android") << "AND 1,0"
                                      << "market://details?id=a.b" << true;
    QTest::newRow("store on iOS") << "IOS 1,0"
                                  << "market://details?id=a.b" << false;
    QTest::newRow("store on desktop") << "LNX"
                                      << "market://details?id=a.b" << false;
    QTest::newRow("no host") << "LNX"
                             << "http://" << false;
    // The text contains a complete web address, so looking for "http" somewhere in it would not be
    // enough: the scheme decides.
    QTest::newRow("script") << "AND 1,0"
                            << "javascript:alert('http://a.example')" << false;
    QTest::newRow("local file") << "LNX"
                                << "file:///etc/passwd" << false;
    QTest::newRow("intent") << "AND 1,0"
                            << "intent://scan/#Intent;scheme=market;end" << false;
    QTest::newRow("ftp") << "LNX"
                         << "ftp://a.example/" << false;
    QTest::newRow("empty") << "LNX"
                           << "" << false;
    // Wrong twice over: a blank inside the host and a port above 65535.
    QTest::newRow("not an address") << "LNX"
                                    << "http://exa mple.com:99999" << false;
}

void TestPopUps::browserAllowsOnlyWebAndStore()
{
    QFETCH(QString, os);
    QFETCH(QString, address);
    QFETCH(bool, opened);
    Platform::setVersionText(os);
    // Besides keeping the output quiet, this makes the warning compulsory: Qt Test fails the test
    // if an announced message does not appear.
    if (!opened)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Link not opened")));
    QCOMPARE(SystemBrowser::open(address), opened);
    QCOMPARE(m_opened.size(), opened ? 1 : 0);
}

void TestPopUps::termsOverAnotherPopUp()
{
    AlertDialog promo; // stands for the promo-code pop-up
    promo.setMessage(QStringLiteral("Enter your promo code"));
    promo.open(m_root.get(), true);
    const QRect promoGeometry = promo.geometry();

    // The dialog deletes itself, so a QPointer is used: it turns null at that moment and can be
    // polled without touching freed memory.
    QPointer<TermConditionDialog> terms = new TermConditionDialog;
    terms->openDialog(QStringLiteral("SPRING24"));
    // openDialog() was given no owner, so it must have taken the root container set in init().
    QCOMPARE(terms->owner(), m_root.get());
    QCOMPARE(terms->promoCode(), QStringLiteral("SPRING24"));
    // The terms are not modal themselves, so being usable above a modal pop-up has to come from
    // their place on top, not from blocking what lies beneath.
    QVERIFY(!terms->isModal());
    // The terms lie above the modal pop-up and take their own taps and keys.
    QApplication::processEvents();
    QCOMPARE(m_root->childAt(terms->box()->geometry().center())->window(), m_root.get());
    // The widget actually hit at the middle of the terms' box must be part of the terms; if the
    // modal pop-up lay above, it would be found instead.
    QVERIFY(terms->isAncestorOf(m_root->childAt(terms->box()->geometry().center())));
    QSignalSpy promoClosed(&promo, &PopUpContainer::closed);
    QTest::mouseClick(terms->button(), Qt::LeftButton);
    QTRY_VERIFY(terms.isNull()); // dropped after closing

    QVERIFY(promo.isOpen());
    QVERIFY(promo.isVisible());
    // Closing the upper pop-up must not close the lower one along with it, nor move it or change
    // its text.
    QCOMPARE(promoClosed.size(), 0);
    QCOMPARE(promo.geometry(), promoGeometry);
    QCOMPARE(promo.message(), QStringLiteral("Enter your promo code"));
}

QTEST_MAIN(TestPopUps)
#include "tst_PopUps.moc"
