// Both on-screen keyboards driven by synthetic clicks: typing and write-back, editing
// rules, pages, send and done, closing, and the Chinese candidate mode.
#include "KeyboardHarness.h"
#include "client/components/TextBox.h"
#include "foundation/platform/CharacterDictionary.h"
#include "client/views/AlertDialog.h"

#include <QTest>

namespace {
QString fixture(const char* name)
{
    return QStringLiteral(PELMATV_SOURCE_DIR "/tests/keyboard/fixtures/") + QLatin1String(name);
}
// Names under which the harness finds keys that have no single character of their own.
const QString S = QStringLiteral("space");
const QString DEL = QStringLiteral("delete");
const QString DONE = QStringLiteral("done");
} // namespace

// Each test builds a KeyboardHarness, opens it on a TextBox or on nothing, presses keys by name
// and then compares the keyboard's own input with the box and the recorded closes. Tests with a
// kinds() table run once for the in-layout keyboard and once for the pop-up.
class TestKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void typingWritesThroughAndDoneCommits_data() { kinds(); }
    void typingWritesThroughAndDoneCommits();
    void editingRules_data();
    void editingRules();
    void deleteActsOnPressOnlyInLayout_data() { kinds(); }
    void deleteActsOnPressOnlyInLayout();
    void lengthLimit_data() { kinds(); }
    void lengthLimit();
    void pages_data() { kinds(); }
    void pages();
    void numberPage_data() { kinds(); }
    void numberPage();
    void sendKey_data() { kinds(); }
    void sendKey();
    void withoutTarget_data() { kinds(); }
    void withoutTarget();
    void closeWithoutCommit_data() { kinds(); }
    void closeWithoutCommit();
    void hardwareTypingAndPassword();
    void popUpOverModalDialog();
    void keySize();
    void keysFitOnEveryPage_data() { kinds(); }
    void keysFitOnEveryPage();
    void candidateOrder_data();
    void candidateOrder();
    void choosingRaisesCountShared();
    void candidatePaging();
    void compositionRules_data() { kinds(); }
    void compositionRules();
    void compositionOutlivesClose_data() { kinds(); }
    void compositionOutlivesClose();
    void emptyDictionaryKeepsTyping();

private:
    void kinds();
};

// Runs before every test function and every data row. Tests replace the shared rows or raise their
// counts, so the fixture is loaded afresh; if that fails, the test itself does not run.
void TestKeyboard::init()
{
    QVERIFY(CharacterDictionary::instance().load(fixture("characters.tsv")));
}

void TestKeyboard::kinds()
{
    // QFETCH finds the column by name, so "kind" must match the variable in the tests.
    QTest::addColumn<Kind>("kind");
    QTest::newRow("inlayout") << Kind::InLayout;
    QTest::newRow("popup") << Kind::PopUp;
}

void TestKeyboard::typingWritesThroughAndDoneCommits()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox box;
    box.setText(QStringLiteral("ab"));
    box.setPrompt(QStringLiteral("Name"));
    // A box the user cannot edit directly still takes what the keyboard writes.
    box.setEditable(false);
    k.open(&box);
    QVERIFY(k.isOpen());
    QCOMPARE(k.opens, 1);
    QCOMPARE(k.text(), QStringLiteral("ab"));
    // The caret starts behind the existing text, so typing appends.
    QCOMPARE(k.caret(), 2);
    QCOMPARE(k.panel->textInput()->placeholderText(), QStringLiteral("Name"));
    QCOMPARE(k.panel->currentState(), QStringLiteral("lowercase"));
    k.type(QStringLiteral("cd "));
    // The box already holds the text before done is pressed; done adds the commit report and
    // closes.
    QCOMPARE(box.text(), QStringLiteral("abcd "));
    QVERIFY(k.press(DONE));
    QVERIFY(!k.isOpen());
    QCOMPARE(k.closes.size(), 1);
    QVERIFY(k.closes[0].commit);
    QCOMPARE(k.closes[0].text, QStringLiteral("abcd "));
    QCOMPARE(k.closes[0].targetText, QStringLiteral("abcd ")); // written before the close
}

void TestKeyboard::editingRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    // A selection is split at its anchor, never replaced or removed whole.
    QTest::newRow("letter at anchor 2 of 2..5") << "hello" << 2 << 5 << "x"
                                                << "hexllo" << 3;
    QTest::newRow("letter at anchor 5 of 5..2") << "hello" << 5 << 2 << "x"
                                                << "hellox" << 6;
    QTest::newRow("letter mid") << "hello" << 1 << 1 << "q"
                                << "hqello" << 2;
    // There is nothing before the caret, so delete leaves text and caret alone.
    QTest::newRow("delete at 0") << "hello" << 0 << 0 << DEL << "hello" << 0;
    QTest::newRow("delete mid") << "hello" << 3 << 3 << DEL << "helo" << 2;
    // Delete takes the character before the anchor: at anchor 2 that is the "e" at index 1, and
    // the selected "llo" stays.
    QTest::newRow("delete at anchor of selection") << "hello" << 2 << 5 << DEL << "hllo" << 1;
    QTest::newRow("delete astral character")
        << QStringLiteral("a\U00020000") << 3 << 3 << DEL << "a" << 1;
    // Space follows the same insertion rule as a letter.
    QTest::newRow("space") << "ab" << 1 << 1 << S << "a b" << 2;
}

void TestKeyboard::editingRules()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    KeyboardHarness k(Kind::InLayout);
    TextBox box;
    box.setText(text);
    k.open(&box);
    // The signed length keeps the direction: 2 and 5 give length 3, while 5 and 2 give -3, a
    // selection that runs backwards from anchor 5. Length 0 just places the caret.
    k.panel->textInput()->setSelection(anchor, cursor - anchor);
    QVERIFY(k.press(key));
    QCOMPARE(k.text(), expected);
    QCOMPARE(k.caret(), caret);
    // The edit must also drop the selection, or the next key would meet it again.
    QVERIFY(!k.panel->textInput()->hasSelectedText());
    QCOMPARE(box.text(), expected);
}

void TestKeyboard::deleteActsOnPressOnlyInLayout()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox box;
    box.setText(QStringLiteral("abc"));
    k.open(&box);
    QAbstractButton* del = k.key(DEL);
    // Press and release are sent apart because a whole click would give the same text on both
    // keyboards.
    QTest::mousePress(del, Qt::LeftButton);
    QCOMPARE(k.text(), kind == Kind::InLayout ? QStringLiteral("ab") : QStringLiteral("abc"));
    QTest::mouseRelease(del, Qt::LeftButton);
    // The in-layout keyboard has deleted on the press and must not delete again here; the pop-up
    // deletes now. Both end with one character gone.
    QCOMPARE(k.text(), QStringLiteral("ab"));
}

// The limit of 255 holds for what the keys add, not for text that a field brings along.
void TestKeyboard::lengthLimit()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox box;
    const QString longText(300, QLatin1Char('x'));
    box.setText(longText);
    k.open(&box);
    QCOMPARE(k.text(), longText); // a longer text stays whole
    // A letter, a space and a symbol are tried in turn, as each of these keys has to respect the
    // limit.
    k.type(QStringLiteral("a "));
    k.press(QStringLiteral("symbols"));
    k.press(QStringLiteral("1"));
    QCOMPARE(k.text(), longText);
    k.press(QStringLiteral("letters"));
    k.chinese();
    k.type(QStringLiteral("n"));
    QCOMPARE(k.panel->composition(), QString()); // letters do not compose either
    // Delete still works above the limit and takes 300 characters to 299.
    k.press(DEL);
    QCOMPARE(box.text().size(), 299);
    // At 254 one more character goes in, then no more.
    box.setText(QString(254, QLatin1Char('x')));
    // Opening again without a close reads the box's new text into the input.
    k.open(&box);
    // The Chinese mode chosen above survives the reopening, so a mode key has to bring back direct
    // letters first.
    k.press(QStringLiteral("mode1"));
    // The "a" fills place 255 and the "b" is dropped.
    k.type(QStringLiteral("ab"));
    QCOMPARE(box.text(), QString(QString(254, QLatin1Char('x')) + QLatin1Char('a')));
    QCOMPARE(k.panel->maxChars(), 255);
}

void TestKeyboard::pages()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox box;
    k.open(&box);
    // This pointer is read again after the page changes below, so switching pages must keep the
    // same button alive.
    QAbstractButton* shift = k.key(QStringLiteral("shift"));
    QVERIFY(!shift->isChecked());
    QVERIFY(k.press(QStringLiteral("shift")));
    QCOMPARE(k.panel->currentState(), QStringLiteral("uppercase"));
    QCOMPARE(shift->text(), QStringLiteral("SHIFT"));
    QVERIFY(shift->isChecked());
    k.type(QStringLiteral("QW")); // typing does not leave the upper-case page
    // key() gives null for a key the current page lacks; the upper-case page offers "Q" but not
    // "q".
    QVERIFY(!k.key(QStringLiteral("q")));
    QCOMPARE(k.panel->charFlag(), 1);
    QVERIFY(k.press(QStringLiteral("symbols")));
    QCOMPARE(k.panel->currentState(), QStringLiteral("symbol1"));
    QCOMPARE(k.panel->charFlag(), 2);
    // The swap key is labelled with the page it leads to, not the one on show: "#+=" here and
    // "123" on the second symbol page.
    QCOMPARE(k.key(QStringLiteral("swap"))->text(), QStringLiteral("#+="));
    k.type(QStringLiteral("1@\""));
    QVERIFY(k.press(QStringLiteral("swap")));
    QCOMPARE(k.panel->currentState(), QStringLiteral("symbol2"));
    QCOMPARE(k.key(QStringLiteral("swap"))->text(), QStringLiteral("123"));
    k.type(QStringLiteral("\\|\u00A5"));
    QVERIFY(k.press(QStringLiteral("swap")));
    QCOMPARE(k.panel->currentState(), QStringLiteral("symbol1"));
    // Leads to lower case even though the symbols were entered from the upper-case page.
    QVERIFY(k.press(QStringLiteral("letters")));
    QCOMPARE(k.panel->currentState(), QStringLiteral("lowercase"));
    QVERIFY(!shift->isChecked());
    k.type(QStringLiteral("q,."));
    // Holds the characters of all four pages in typing order, so changing pages neither adds nor
    // loses text.
    QCOMPARE(box.text(), QStringLiteral("QW1@\"\\|\u00A5q,."));
    // Shift from another page returns to lower case; the host's page choice moves the toggle.
    k.panel->setCurrentState(QStringLiteral("uppercase"));
    QVERIFY(shift->isChecked());
    // An unknown page name is refused with a warning and the current page stays. The expectation
    // must be set before the call that warns.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no page"));
    k.panel->setCurrentState(QStringLiteral("cyrillic"));
    QCOMPARE(k.panel->currentState(), QStringLiteral("uppercase"));
}

void TestKeyboard::numberPage()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox box;
    // The restriction has to be set before open(), where the starting page is chosen.
    box.setRestrict(QStringLiteral("0-9"));
    k.open(&box);
    QCOMPARE(k.panel->currentState(), QStringLiteral("number"));
    QCOMPARE(k.panel->charFlag(), 2);
    for (const char* none : {"symbols", "letters", "shift", "swap", "q"})
        QVERIFY2(!k.key(QString::fromLatin1(none)), none);
    k.chinese(); // digits go straight in, in either mode
    k.type(QStringLiteral("42"));
    // The number pages differ. The in-layout one has dash and dot but a disabled space; the pop-up
    // lacks both and its space works. The restriction chooses the page but does not filter these
    // keys: "-", "." and the space reach the box.
    if (kind == Kind::InLayout) {
        QVERIFY(!k.key(S)->isEnabled());
        QVERIFY(k.press(QStringLiteral("dash")));
        QVERIFY(k.press(QStringLiteral(".")));
        QCOMPARE(box.text(), QStringLiteral("42-."));
    } else {
        QVERIFY(!k.key(QStringLiteral("dash")));
        QVERIFY(!k.key(QStringLiteral(".")));
        QVERIFY(k.press(S));
        QCOMPARE(box.text(), QStringLiteral("42 "));
    }
    QCOMPARE(k.panel->composition(), QString());
}

void TestKeyboard::sendKey()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox box;
    k.open(&box, true);
    // isVisibleTo() asks whether the key would show inside the panel, whatever the state of the
    // windows around it.
    QVERIFY(k.panel->btSend()->isVisibleTo(k.panel));
    k.type(QStringLiteral("hi"));
    QVERIFY(k.press(QStringLiteral("btSend")));
    // Sending reports the text and then empties both the input and the box, but it is not a close:
    // the keyboard stays open for the next message.
    QCOMPARE(k.sent, QStringList{QStringLiteral("hi")});
    QCOMPARE(k.text(), QString());
    QCOMPARE(box.text(), QString());
    QVERIFY(k.isOpen());
    QVERIFY(k.closes.isEmpty());
    k.closeDialog();
    // The send key is decided anew at each opening, so the earlier true must not linger.
    k.open(&box, false);
    QVERIFY(!k.panel->btSend()->isVisibleTo(k.panel));
}

void TestKeyboard::withoutTarget()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox other;
    other.setText(QStringLiteral("keep"));
    k.open(&other);
    // Moving an open keyboard to another target is no close; the single entry checked after done
    // proves that none was recorded here.
    k.open(nullptr, true); // retargeted to nothing
    QCOMPARE(k.text(), QString());
    k.type(QStringLiteral("tv"));
    QVERIFY(k.press(QStringLiteral("btSend")));
    QCOMPARE(k.sent, QStringList{QStringLiteral("tv")});
    k.type(QStringLiteral("news"));
    QVERIFY(k.press(DONE));
    QCOMPARE(k.closes.size(), 1);
    // Without a target the close report is how the typed text gets out.
    QCOMPARE(k.closes[0].text, QStringLiteral("news"));
    // The former target keeps its text, as its link was cut before anything was typed.
    QCOMPARE(other.text(), QStringLiteral("keep"));
}

void TestKeyboard::closeWithoutCommit()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    // Held by pointer so that the test can destroy the field while the keyboard is open on it.
    auto box = std::make_unique<TextBox>();
    k.open(box.get());
    k.type(QStringLiteral("abc"));
    if (kind == Kind::PopUp) {
        // A tap on the backdrop closes; a tap on a key never reaches it.
        QTest::mouseClick(k.popup->backdrop(), Qt::LeftButton);
    } else {
        k.closeDialog();
    }
    QVERIFY(!k.isOpen());
    QCOMPARE(k.closes.size(), 1);
    QVERIFY(!k.closes[0].commit);
    // The report of an uncommitted close carries no text, although the box keeps what was written
    // while typing.
    QCOMPARE(k.closes[0].text, QString());
    QCOMPARE(box->text(), QStringLiteral("abc")); // nothing undone
    k.closeDialog();
    QCOMPARE(k.closes.size(), 1); // closing a closed keyboard reports nothing
    // A field that goes away while the keyboard edits it is simply let go.
    k.open(box.get());
    // The keyboard must notice that its target is gone. Its input had already read "abc" from the
    // box, so the next letter gives "abcx" without touching the dead field.
    box.reset();
    k.type(QStringLiteral("x"));
    QCOMPARE(k.text(), QStringLiteral("abcx"));
}

void TestKeyboard::hardwareTypingAndPassword()
{
    KeyboardHarness k(Kind::InLayout);
    TextBox box;
    box.setDisplayAsPassword(true);
    k.open(&box);
    QCOMPARE(k.panel->textInput()->echoMode(), QLineEdit::Password);
    // These key events go straight to the input, past the on-screen keys, so the box has to follow
    // changes of the input itself.
    QTest::keyClicks(k.panel->textInput(), QStringLiteral("pw"));
    // The password mode changes how the input shows the text, not what is written to the box.
    QCOMPARE(box.text(), QStringLiteral("pw"));
}

void TestKeyboard::popUpOverModalDialog()
{
    // The pop-up keyboard serves fields of modal dialogs: it lies above them and keeps
    // its keys, its input and its backdrop.
    KeyboardHarness k(Kind::PopUp);
    AlertDialog dialog;
    dialog.setMessage(QStringLiteral("Sign in"));
    // The dialog opens before the keyboard, so the keyboard has to raise itself above a widget
    // that is already on show.
    dialog.open(k.root.get(), true);
    TextBox field(dialog.box());
    dialog.boxLayout()->addWidget(&field);
    k.open(&field);
    // Lets pending layout, show and focus events run, since focus and positions are checked below.
    QApplication::processEvents();
    k.type(QStringLiteral("ab"));
    QTest::keyClicks(k.panel->textInput(), QStringLiteral("c"));
    QCOMPARE(field.text(), QStringLiteral("abc"));
    QVERIFY(k.panel->textInput()->hasFocus());
    // The keys of a 720 high pop-up begin at y 432, so a point at y 50 is well inside the
    // backdrop.
    const QPoint above = k.popup->backdrop()->mapTo(k.root.get(), QPoint(640, 50));
    // childAt() gives the topmost widget at the point, so this fails if the dialog lies over the
    // backdrop.
    QCOMPARE(k.root->childAt(above), k.popup->backdrop());
    QTest::mouseClick(k.popup->backdrop(), Qt::LeftButton, {}, QPoint(640, 50));
    QVERIFY(!k.isOpen());
    // The tap closes the keyboard and does not pass through to the dialog.
    QVERIFY(dialog.isOpen());
    QCOMPARE(field.text(), QStringLiteral("abc"));
}

void TestKeyboard::keySize()
{
    {
        // The block destroys the in-layout keyboard before the pop-up one is built.
        KeyboardHarness k(Kind::InLayout);
        k.open(nullptr);
        QCOMPARE(k.view->size(), QSize(1280, 420));
        QCOMPARE(k.view->buttonWidth(), 119);
        QCOMPARE(k.view->buttonHeight(), 105);
        // Half a row of keys as tall as they are below the input line, not half of a quarter
        // of the whole keyboard, whose text would be cut.
        QCOMPARE(VirtualKeyboardView::fontSize.value(), k.view->findChild<VirtualKeyboardPanel*>()->keyRowHeight(420) / 2);
        // A quarter of 420 is 105, and half of that is 52, the size ruled out above.
        QVERIFY(VirtualKeyboardView::fontSize.value() < 52);
        // A quarter of the new height would be 75; the button height must stay at 105 after
        // reopening.
        k.view->setFixedHeight(300);
        k.closeDialog();
        k.open(nullptr);
        QCOMPARE(k.view->buttonHeight(), 105); // computed once
    }
    KeyboardHarness k(Kind::PopUp);
    k.open(nullptr);
    QCOMPARE(k.popup->size(), QSize(1280, 720));
    QCOMPARE(k.popup->buttonWidth(), 119);
    // The key area is 40 % of 720, so 288, and 72 is a quarter of it.
    QCOMPARE(k.popup->buttonHeight(), 72);
    // The keys take the lower 40 %, the backdrop the rest.
    QCOMPARE(k.popup->keyboarContainer()->mapTo(k.popup, QPoint(0, 0)).y(), 720 - 720 * 40 / 100);
    // The key area starts at 720 - 288 = 432, so y 100 belongs to the backdrop.
    QVERIFY(k.popup->backdrop()->geometry().contains(640, 100));
    k.closeDialog();
    k.root->resize(1920, 1080);
    k.open(nullptr);
    QCOMPARE(k.popup->size(), QSize(1920, 1080));
    // The pop-up follows the root's new size, but its button height is kept as well; 40 % of 1080
    // is 432, and a quarter of that would be 108.
    QCOMPARE(k.popup->buttonHeight(), 72);
}

void TestKeyboard::keysFitOnEveryPage()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    // The send key is switched on so that it is measured together with the others.
    k.open(nullptr, true);
    k.chinese(); // the candidate row takes its place too
    for (const char* page : {"lowercase", "uppercase", "symbol1", "symbol2", "number"}) {
        // Set directly because the number page cannot be reached from the letter pages by key.
        k.panel->setCurrentState(QString::fromLatin1(page));
        // The new page has to be laid out before its geometry is read.
        QApplication::processEvents();
        const QRect screen = k.root->rect();
        const auto keys = k.panel->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : keys) {
            // Keys hidden on this page have no meaningful place and are passed over.
            if (!b->isVisibleTo(k.root.get()))
                continue;
            const QRect r(b->mapTo(k.root.get(), QPoint(0, 0)), b->size());
            const QString what = QStringLiteral("%1 key '%2' at %3,%4 %5x%6")
                                     .arg(QLatin1String(page), b->text())
                                     .arg(r.x())
                                     .arg(r.y())
                                     .arg(r.width())
                                     .arg(r.height());
            // Whole on the screen and not cut by any widget around it.
            QRect shown = screen;
            // Narrows the visible area by each widget between key and root. A key that sticks out
            // of its parent by 10 pixels then no longer fits in shown, even if it is still on the
            // screen. The walk ends because the panel lies inside the root.
            for (QWidget* w = b->parentWidget(); w != k.root.get(); w = w->parentWidget())
                shown &= QRect(w->mapTo(k.root.get(), QPoint(0, 0)), w->size());
            QVERIFY2(shown.contains(r), qPrintable(what));
            // A key squeezed flat would pass the check above, so the height has its own lower
            // bound.
            QVERIFY2(b->height() >= 56, qPrintable(what));
        }
    }
}

void TestKeyboard::candidateOrder_data()
{
    QTest::addColumn<QList<CharacterRow>>("rows");
    QTest::addColumn<QString>("composition");
    // For each expected candidate, runs holds its run number and order holds its index in rows;
    // both lists follow the order of display.
    QTest::addColumn<QList<int>>("runs");
    QTest::addColumn<QList<int>>("order");
    const QList<CharacterRow> a{{"a", "A0", 5}, {"ai", "A1", 9}, {"ai", "A2", 3}, {"an", "A3", 7}};
    // Each key that starts with the composition matches. Key order goes before count: A0 with 5
    // stays ahead of A1 with 9, and the two "ai" rows share run 1.
    QTest::newRow("runs by key") << a << "a" << QList<int>{0, 1, 1, 2} << QList<int>{0, 1, 2, 3};
    // The longer composition drops "a" and "an", but the remaining run keeps number 1 instead of
    // starting at 0 again.
    QTest::newRow("within a run") << a << "ai" << QList<int>{1, 1} << QList<int>{1, 2};
    const QList<CharacterRow> n{{"ni", "N0", 1}, {"hao", "H1", 9}, {"ni", "N2", 5}};
    // The "hao" row parts the two "ni" rows, so they count as separate runs, and N2 with 5 does
    // not move ahead of N0 with 1.
    QTest::newRow("split key") << n << "n" << QList<int>{0, 1} << QList<int>{0, 2};
    const QList<CharacterRow> u{{"ai", "a", 1}, {"Ai", "B", 1}, {"A", "C", 1}};
    // Matching heeds case and needs the whole composition: "ai" differs in case and "A" is too
    // short.
    QTest::newRow("upper case") << u << "Ai" << QList<int>{1} << QList<int>{1};
    QTest::newRow("longer than keys") << u << "aix" << QList<int>{} << QList<int>{};
}

void TestKeyboard::candidateOrder()
{
    QFETCH(QList<CharacterRow>, rows);
    QFETCH(QString, composition);
    QFETCH(QList<int>, runs);
    QFETCH(QList<int>, order);
    // Replaces the fixture before any letter is typed, as the lookup works on the rows present at
    // that time.
    CharacterDictionary::instance().setRows(rows);
    KeyboardHarness k(Kind::InLayout);
    k.open(nullptr);
    k.chinese();
    for (QChar c : composition) { // composed as shown, upper case from the shift page
        // Shift is pressed when page and letter disagree. "Ai" takes it twice: before "A" to reach
        // upper case and before "i" to return.
        if (c.isUpper() != (k.panel->currentState() == QLatin1String("uppercase")))
            QVERIFY(k.press(QStringLiteral("shift")));
        QVERIFY(k.press(QString(c)));
    }
    QList<int> gotRuns;
    QList<int> gotOrder;
    for (const CandidateRecord& r : k.panel->candidates().filterChar()) {
        gotRuns.append(r.sam);
        gotOrder.append(int(r.ndx));
        // ndx is an index into the dictionary's rows, so character and count must be those of that
        // row.
        QCOMPARE(r.data, rows[r.ndx].character);
        QCOMPARE(r.rate, rows[r.ndx].count);
    }
    QCOMPARE(gotOrder, order);
    QCOMPARE(gotRuns, runs);
    // The first candidate key shows the first record, or stays blank when nothing matches.
    QCOMPARE(k.candidates().first(), order.isEmpty() ? QString() : rows[order[0]].character);
}

void TestKeyboard::choosingRaisesCountShared()
{
    CharacterDictionary::instance().setRows(
        {{"a", "A0", 5}, {"ai", "A1", 9}, {"ai", "A2", 3}, {"an", "A3", 7}});
    KeyboardHarness inLayout(Kind::InLayout);
    TextBox box;
    inLayout.open(&box);
    inLayout.chinese();
    // A2 starts at 3 and gains one per choice. The seventh lookup meets 9 against 9 and still
    // shows A1 first, so equal counts keep table order.
    for (int i = 0; i < 7; ++i) {
        inLayout.type(QStringLiteral("ai"));
        QCOMPARE(inLayout.candidates().mid(0, 2), (QStringList{"A1", "A2"}));
        QVERIFY(inLayout.press(QStringLiteral("num2")));
        QCOMPARE(inLayout.panel->composition(), QString());
        // A choice ends the composition and blanks the five candidate keys.
        QCOMPARE(inLayout.candidates(), QStringList(5));
    }
    QCOMPARE(box.text(), QStringLiteral("A2").repeated(7));
    // Seven choices make 3 + 7 = 10. The row is still at index 2: ranking happens in the lookup
    // and does not move table rows.
    QCOMPARE(CharacterDictionary::instance().charList()[2].count, 10);
    // The other keyboard sees the raised count at its next lookup; space takes the first.
    KeyboardHarness popup(Kind::PopUp);
    TextBox other;
    popup.open(&other);
    popup.chinese();
    popup.type(QStringLiteral("ai"));
    // With 10 against 9 the order has turned, although this keyboard made none of the choices.
    QCOMPARE(popup.candidates().mid(0, 2), (QStringList{"A2", "A1"}));
    popup.type(QStringLiteral(" "));
    QCOMPARE(other.text(), QStringLiteral("A2"));
    QCOMPARE(CharacterDictionary::instance().charList()[2].count, 11);
}

void TestKeyboard::candidatePaging()
{
    KeyboardHarness k(Kind::PopUp);
    k.open(nullptr);
    k.chinese();
    k.type(QStringLiteral("ni")); // six "ni" rows, then "nian"
    const QStringList first{QStringLiteral("你"), QStringLiteral("泥"), QStringLiteral("拟"),
                            QStringLiteral("尼"), QStringLiteral("逆")};
    QCOMPARE(k.candidates(), first);
    QVERIFY(k.press(QStringLiteral("next")));
    QCOMPARE(k.panel->page(), 1);
    // Seven candidates in pages of five leave two for the second page, and its other keys are
    // blank.
    QCOMPARE(k.candidates(), (QStringList{QStringLiteral("腻"), QStringLiteral("年"), {}, {}, {}}));
    QVERIFY(k.press(QStringLiteral("next"))); // nothing further
    QCOMPARE(k.panel->page(), 1);
    // On page 1 the third key stands for index 5 + 2 = 7, one past the last of the seven
    // candidates.
    QVERIFY(k.press(QStringLiteral("num3"))); // a blank key ends the composition only
    QCOMPARE(k.text(), QString());
    QCOMPARE(k.panel->composition(), QString());
    k.type(QStringLiteral("ni"));
    QVERIFY(k.press(QStringLiteral("next")));
    QVERIFY(k.press(QStringLiteral("prev")));
    QCOMPARE(k.candidates(), first);
    // Already on the first page, so the page must not go below 0.
    QVERIFY(k.press(QStringLiteral("prev")));
    QCOMPARE(k.panel->page(), 0);
    QVERIFY(k.press(QStringLiteral("next")));
    // The second key of page 1 is index 5 + 1 = 6, the seventh candidate.
    QVERIFY(k.press(QStringLiteral("num2")));
    QCOMPARE(k.text(), QStringLiteral("年"));
    // Exactly five candidates: no next page.
    CharacterDictionary::instance().setRows(
        {{"a", "1", 1}, {"a", "2", 1}, {"a", "3", 1}, {"a", "4", 1}, {"a", "5", 1}});
    // The keyboard stayed open while the rows were replaced; the next letter looks in the new
    // ones.
    k.type(QStringLiteral("a"));
    QVERIFY(!k.panel->key(QStringLiteral("next"))->isEnabled());
    // press() succeeds on a disabled key too, so it is the page number that shows nothing
    // happened.
    QVERIFY(k.press(QStringLiteral("next")));
    QCOMPARE(k.panel->page(), 0);
}

void TestKeyboard::compositionRules()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox box;
    box.setText(QStringLiteral("a"));
    k.open(&box);
    k.chinese();
    QCOMPARE(k.panel->ench(), 1);
    // A composition holds ten letters at most. No key in the fixture starts with these ten, so the
    // candidates are blank.
    k.type(QStringLiteral("nihaonihaon")); // the 11th letter is ignored
    QCOMPARE(k.panel->composition(), QStringLiteral("nihaonihao"));
    QCOMPARE(k.candidates(), QStringList(5));
    // A composition stays apart from the input until a candidate is chosen.
    QCOMPARE(k.text(), QStringLiteral("a"));
    k.type(QStringLiteral(" ")); // no candidate: space only ends the composition
    QCOMPARE(k.text(), QStringLiteral("a"));
    QCOMPARE(k.panel->composition(), QString());
    // Symbols while composing: "1" goes in, delete then takes the composition's letter.
    k.type(QStringLiteral("ni"));
    // Going to the symbols keeps the composition, while going back to the letters ends it.
    QVERIFY(k.press(QStringLiteral("symbols")));
    QCOMPARE(k.panel->composition(), QStringLiteral("ni"));
    k.type(QStringLiteral("1"));
    QCOMPARE(box.text(), QStringLiteral("a1"));
    // Delete serves the composition first, on any page, and reaches the text once the composition
    // is empty. Here "ni" becomes "n" and the "1" stays.
    QVERIFY(k.press(DEL));
    QCOMPARE(k.panel->composition(), QStringLiteral("n"));
    QCOMPARE(box.text(), QStringLiteral("a1"));
    // Shortening the composition runs the lookup again, now for "n".
    QCOMPARE(k.candidates().first(), QStringLiteral("你"));
    QVERIFY(k.press(QStringLiteral("letters"))); // ends the composition
    QCOMPARE(k.panel->composition(), QString());
    k.type(QStringLiteral("nv,"));
    QCOMPARE(k.panel->composition(), QStringLiteral("nv,")); // side keys compose too
    // Takes the comma away again, since "nv," matches no key but "nv" does.
    QVERIFY(k.press(DEL));
    QVERIFY(k.press(QStringLiteral("num1")));
    QCOMPARE(box.text(), QStringLiteral("a1女"));
    // The chosen character goes in at the caret and moves it on: "a", "1" and the character make
    // 3.
    QCOMPARE(k.caret(), 3);
    k.type(QStringLiteral("n"));
    QVERIFY(k.press(QStringLiteral("mode2"))); // a mode key ends it and switches back
    QCOMPARE(k.panel->ench(), 2);
    QCOMPARE(k.panel->composition(), QString());
    QCOMPARE(k.panel->currentState(), QStringLiteral("lowercase"));
    // In the direct mode the letter and the space both go into the box; nothing of the dropped "n"
    // does.
    k.type(QStringLiteral("n "));
    QCOMPARE(box.text(), QStringLiteral("a1女n "));
}

void TestKeyboard::compositionOutlivesClose()
{
    QFETCH(Kind, kind);
    KeyboardHarness k(kind);
    TextBox first;
    k.open(&first);
    k.chinese();
    k.type(QStringLiteral("hao"));
    QVERIFY(k.press(QStringLiteral("num1")));
    // Left unfinished on purpose: these letters are still pending when done is pressed.
    k.type(QStringLiteral("ni"));
    QVERIFY(k.press(DONE));
    QCOMPARE(k.closes.last().text, QStringLiteral("好")); // no part of the composition
    QCOMPARE(first.text(), QStringLiteral("好"));
    TextBox second;
    k.open(&second);
    // Mode and composition belong to the panel, not to the field, so they carry over to the next
    // target.
    QCOMPARE(k.panel->ench(), 1);
    QCOMPARE(k.panel->charId()->text(), QStringLiteral("ni"));
    QCOMPARE(k.candidates().first(), QStringLiteral("你"));
    // The old composition now delivers its first candidate to the second field, and the first
    // field stays as it was.
    k.type(QStringLiteral(" "));
    QCOMPARE(second.text(), QStringLiteral("你"));
    QCOMPARE(first.text(), QStringLiteral("好"));
}

void TestKeyboard::emptyDictionaryKeepsTyping()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("holds no rows"));
    // The failed load also clears the rows that init() had loaded, so every lookup below finds
    // nothing.
    QVERIFY(!CharacterDictionary::instance().load(fixture("empty.tsv")));
    KeyboardHarness k(Kind::PopUp);
    TextBox box;
    k.open(&box);
    k.chinese();
    // Letters still compose without a table, and the space ends the composition without inserting
    // anything.
    k.type(QStringLiteral("ni "));
    QCOMPARE(k.candidates(), QStringList(5));
    QCOMPARE(k.panel->composition(), QString());
    QVERIFY(k.press(QStringLiteral("mode1")));
    k.type(QStringLiteral("ok"));
    // The box holds "ok" alone, so no part of "ni " has leaked into it.
    QCOMPARE(box.text(), QStringLiteral("ok"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_Keyboard.moc"
