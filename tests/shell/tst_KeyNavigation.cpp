// Moving the focus by keys: the arrows go to the nearest usable control of the top layer, a
// list moves by its rows first, Enter activates, layers take and give back the focus, and
// the focus frame stands on what has the focus.
#include "client/components/KeyNavigator.h"
#include "client/keyboard/VirtualKeyboardPanel.h"
#include "client/views/PopUpContainer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

using namespace Qt::StringLiterals;

// The tests depend on where things stand. Down the left at x 20 are a, b, hidden, disabled and c,
// 100 apart from y 20; the list is in the middle with the field under it; the covered button and
// the hidden panel are to the right. Moving one of them can change which control is nearest.
class TestKeyNavigation : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // All of these belong to window and are deleted with it in cleanup(); init() assigns them anew
    // for each test.
    QPushButton *a, *b, *hidden, *disabled, *c, *covered;
    QListView* list;
    QLineEdit* field;
    QWidget* panel;
    QPushButton* panelButton;

    QPushButton* button(const QString& name, QRect at)
    {
        auto* w = new QPushButton(name, window.get());
        w->setObjectName(name);
        w->setGeometry(at);
        return w;
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // The key goes to whatever has the focus at that moment, so each call continues from where the
    // last one ended.
    static void key(int k) { QTest::keyClick(focus(), Qt::Key(k)); }

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        a = button(u"a"_s, {20, 20, 160, 60});
        b = button(u"b"_s, {20, 120, 160, 60});
        hidden = button(u"hidden"_s, {20, 220, 160, 60});
        // An explicit hide() lasts when the window is shown later; without it the button would
        // appear along with its parent.
        hidden->hide();
        disabled = button(u"disabled"_s, {20, 320, 160, 60});
        disabled->setEnabled(false);
        c = button(u"c"_s, {20, 420, 160, 60});
        covered = button(u"covered"_s, {600, 20, 160, 60});
        // Created after the covered button and so stacked above it. It spans x 580 to 800 and y 0
        // to 100, which takes in the whole button at x 600 to 760 and y 20 to 80.
        auto* cover = new QWidget(window.get());
        cover->setGeometry(580, 0, 220, 100);
        cover->setAutoFillBackground(true);
        list = new QListView(window.get());
        list->setGeometry(300, 20, 200, 300);
        list->setModel(new QStringListModel({u"one"_s, u"two"_s, u"three"_s, u"four"_s}, list));
        field = new QLineEdit(u"text"_s, window.get());
        field->setGeometry(300, 400, 200, 40);
        panel = new QWidget(window.get());
        panel->setGeometry(560, 200, 220, 300);
        panelButton = new QPushButton(u"inPanel"_s, panel);
        panelButton->setGeometry(20, 20, 160, 60);
        panel->hide();
        // Registered while still hidden. The navigator is one shared instance, so each test adds
        // the panel of its own window.
        KeyNavigator::instance()->addLayer(panel);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Every test starts with the focus on a, and the ones about giving the focus back expect
        // it there again.
        a->setFocus();
        QCOMPARE(focus(), a);
    }
    void cleanup() { window.reset(); }

    void arrowsSkipHiddenDisabledAndCovered()
    {
        QVERIFY(KeyNavigator::navigable(a));
        QVERIFY(!KeyNavigator::navigable(hidden));
        QVERIFY(!KeyNavigator::navigable(disabled));
        QVERIFY(!KeyNavigator::navigable(covered));
        key(Qt::Key_Down);
        QCOMPARE(focus(), b);
        // Two candidates are passed over: hidden at y 220 and disabled at y 320 both lie nearer to
        // b than c at y 420.
        key(Qt::Key_Down);
        QCOMPARE(focus(), c);
        key(Qt::Key_Down); // nothing below: the focus stays
        QCOMPARE(focus(), c);
        key(Qt::Key_Up);
        QCOMPARE(focus(), b);
        key(Qt::Key_Right);
        QCOMPARE(focus(), list);
        key(Qt::Key_Right); // only the covered button lies beyond
        QCOMPARE(focus(), list);
    }

    void aListMovesByItsRowsThenHandsTheKeyOn()
    {
        key(Qt::Key_Right);
        QCOMPARE(focus(), list);
        // Arriving by key makes the first row current, so the next Down leads to row 1 and not to
        // row 0.
        QCOMPARE(list->currentIndex().row(), 0);
        for (int row = 1; row < 4; ++row) {
            key(Qt::Key_Down);
            QCOMPARE(list->currentIndex().row(), row);
            QCOMPARE(focus(), list);
        }
        // Row 3 is the last, so the list has no use for the key and it passes on to the field
        // below, at y 400.
        key(Qt::Key_Down);
        QCOMPARE(focus(), field);
        key(Qt::Key_Up);
        QCOMPARE(focus(), list);
        // Coming back from below, the list stands on its last row instead of starting again at the
        // top.
        QCOMPARE(list->currentIndex().row(), 3);
        // Left and Right move the caret of a text field until its end.
        field->setFocus();
        field->setCursorPosition(2);
        key(Qt::Key_Left);
        QCOMPARE(focus(), field);
        QCOMPARE(field->cursorPosition(), 1);
        // The caret is at 1. This press brings it to 0 and the next one leaves the field, reaching
        // c, whose height (y 420 to 480) overlaps the field's (y 400 to 440).
        key(Qt::Key_Left);
        key(Qt::Key_Left); // at the start: the nearest control in line to the left
        QCOMPARE(focus(), c);
    }

    void enterActivates()
    {
        QSignalSpy clicked(a, &QPushButton::clicked);
        key(Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        // Return and the keypad's Enter are different key codes in Qt, so each is tried.
        key(Qt::Key_Enter);
        QCOMPARE(clicked.size(), 2);
        QSignalSpy rows(list, &QListView::clicked);
        list->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(rows.size(), 1);
        // Focus by setFocus() also starts at row 0, so one Down makes row 1 the activated one.
        QCOMPARE(rows.first().first().toModelIndex().row(), 1);
        QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
        // A text field keeps Enter for itself.
        QSignalSpy returned(field, &QLineEdit::returnPressed);
        field->setFocus();
        key(Qt::Key_Return);
        QCOMPARE(returned.size(), 1);
        // Still 1: the Return typed in the field did not reach the list as well.
        QCOMPARE(rows.size(), 1);
    }

    void aModalPopUpKeepsTheArrowsAndGivesTheFocusBack()
    {
        PopUpContainer dialog;
        auto* row = new QHBoxLayout;
        auto* yes = new QPushButton(u"yes"_s);
        auto* no = new QPushButton(u"no"_s);
        row->addWidget(yes);
        row->addWidget(no);
        dialog.boxLayout()->addLayout(row);
        // The second argument makes it modal. No focus is set by hand; open() moves it to the
        // first button and close() returns it to a.
        dialog.open(window.get(), true);
        QCOMPARE(focus(), yes);
        key(Qt::Key_Right);
        QCOMPARE(focus(), no);
        key(Qt::Key_Left);
        QCOMPARE(focus(), yes);
        key(Qt::Key_Down); // nothing of the window beneath
        key(Qt::Key_Up);
        QCOMPARE(focus(), yes);
        dialog.close(false);
        QCOMPARE(focus(), a);
    }

    // The panel is an ordinary widget, known to the navigator only through addLayer(). Showing and
    // hiding it must move the focus without further calls, though possibly only after a turn of
    // the event loop, hence the polling.
    void aLayerTakesTheFocusAndGivesItBack()
    {
        panel->show();
        QTRY_COMPARE(focus(), panelButton);
        panel->hide();
        QTRY_COMPARE(focus(), a);
    }

    // On an on-screen keyboard the focus stays in its text: the arrows move a key cursor and
    // Enter presses the key under it.
    void aRemoteTypesOnTheKeyboard_data()
    {
        QTest::addColumn<VirtualKeyboardPanel::Kind>("kind");
        QTest::newRow("in the layout") << VirtualKeyboardPanel::Kind::InLayout;
        QTest::newRow("pop-up") << VirtualKeyboardPanel::Kind::PopUp;
    }
    void aRemoteTypesOnTheKeyboard()
    {
        QFETCH(VirtualKeyboardPanel::Kind, kind);
        // Hides the member of the same name for the rest of this test; the window owns this one
        // too.
        auto* panel = new VirtualKeyboardPanel(kind, window.get());
        panel->setGeometry(0, 200, 800, 400);
        panel->show();
        QLineEdit target;
        panel->setInputTarget(&target);
        QTRY_VERIFY(panel->textInput()->hasFocus());
        KeyNavigator* keys = KeyNavigator::instance();
        // There is no key cursor until an arrow is pressed; the first Down only brings it up.
        QVERIFY(!keys->keyCursor());
        key(Qt::Key_Down);
        QVERIFY(keys->keyCursor());
        QAbstractButton* keyA = panel->key(u"a"_s);
        QVERIFY(keyA);
        // Steers by position, so neither the starting key nor the layout has to be known: first up
        // or down until the centres are within half a key's height, then sideways. After 20 steps
        // it gives up and the comparison below fails.
        for (int i = 0; i < 20 && keys->keyCursor() != keyA; ++i) {
            // Both centres are mapped to the window, because positions relative to different
            // parents could not be compared.
            const QPoint to = keyA->mapTo(window.get(), keyA->rect().center());
            QAbstractButton* at = keys->keyCursor();
            const QPoint from = at->mapTo(window.get(), at->rect().center());
            if (qAbs(to.y() - from.y()) > keyA->height() / 2)
                key(to.y() > from.y() ? Qt::Key_Down : Qt::Key_Up);
            else
                key(to.x() > from.x() ? Qt::Key_Right : Qt::Key_Left);
        }
        QCOMPARE(keys->keyCursor(), keyA);
        QVERIFY(panel->textInput()->hasFocus());
        // The frame surrounds the key under the cursor, even though the focus itself is in the
        // text.
        QTRY_VERIFY(keys->frame() && keys->frame()->isVisible() &&
                    keys->frame()->geometry().contains(KeyNavigator::focusRect(keyA)));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(target.text(), u"aa"_s);
        QVERIFY(panel->textInput()->hasFocus());
        // Leaving the keyboard and coming back starts without a key under the cursor.
        a->setFocus();
        panel->textInput()->setFocus();
        QVERIFY(!keys->keyCursor());
    }

    void theFrameStandsOnTheFocus()
    {
        // frame() is tested for null first, as the frame may not exist yet when polling begins.
        QTRY_VERIFY(KeyNavigator::instance()->frame() &&
                    KeyNavigator::instance()->frame()->isVisible());
        QWidget* frame = KeyNavigator::instance()->frame();
        QCOMPARE(frame->parentWidget(), window.get());
        QTRY_VERIFY(frame->geometry().contains(a->geometry()));
        // On a list, the frame is on the current row.
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        // visualRect() counts from the viewport, while the frame's geometry counts from the
        // window, its parent. Without the translation the two rectangles could not be compared.
        const QRect row = list->visualRect(list->currentIndex())
                              .translated(list->viewport()->mapTo(window.get(), QPoint()));
        QTRY_VERIFY(frame->geometry().contains(row));
        // A frame around the whole list, 300 high, would contain the row too; the limit of two row
        // heights rules that out.
        QVERIFY(frame->geometry().height() < row.height() * 2);
        // The frame lies over controls, so it must let clicks through to them.
        QVERIFY(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Nothing with the focus: no frame.
        a->setFocus();
        // Qt hands the focus of a hidden widget on to another, so each control that could still
        // take it is hidden, the covered button included.
        a->hide();
        b->hide();
        c->hide();
        list->hide();
        field->hide();
        covered->hide();
        QTRY_VERIFY(!frame->isVisible());
    }
};

QTEST_MAIN(TestKeyNavigation)
#include "tst_KeyNavigation.moc"
