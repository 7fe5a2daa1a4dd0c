/*
 * Checks the text fields, their restrict patterns, the helpers a keyboard uses on them, the HTML
 * label and the list row renderer. Text reaches a field in two ways. Keys go to the inner
 * textInput(), where the restrict pattern filters them and a field that isn't editable refuses
 * them; writes through KeyboardTarget go in as given. Whichever way is taken, text() and the inner
 * widget must agree afterwards, except in a masked area, where the widget shows bullets.
 */
#include "client/components/HTMLLabel.h"
#include "client/components/ItemSimpleRenderer.h"
#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/components/TextRestrict.h"

#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

class TestTextFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textFollowsBothWays();
    void restrictFiltersTyping_data();
    void restrictFiltersTyping();
    void codeAndKeyboardsWriteAsGiven();
    void keyboardPage_data();
    void keyboardPage();
    void keyboardContract();
    void passwordMasks();
    void tapAsksForKeyboard();
    void htmlBoldWord();
    void htmlLoadsNothing();
    void rowStyles_data();
    void rowStyles();
};

void TestTextFields::textFollowsBothWays()
{
    TextBox box;
    QSignalSpy changed(&box, &TextBox::textChanged);
    box.setText(QStringLiteral("from code"));
    QCOMPARE(box.textInput()->text(), QStringLiteral("from code"));
    box.textInput()->clear();
    QTest::keyClicks(box.textInput(), QStringLiteral("typed"));
    // Covers the way back: the key goes to the inner widget, and the outer text and signal must
    // follow.
    QCOMPARE(box.text(), QStringLiteral("typed"));
    QCOMPARE(changed.last().first().toString(), QStringLiteral("typed"));
    QCOMPARE(box.textPattern(), QString());

    TextBoxArea area;
    area.setText(QStringLiteral("line 1\nline 2"));
    QCOMPARE(area.textInput()->toPlainText(), QStringLiteral("line 1\nline 2"));
    QTest::keyClicks(area.textInput(), QStringLiteral("!"));
    // The mark has to land behind the last line, so setText() must leave the cursor at the end of
    // the text.
    QCOMPARE(area.text(), QStringLiteral("line 1\nline 2!"));
}

void TestTextFields::restrictFiltersTyping_data()
{
    // A pattern lists single characters and ranges. A leading ^ turns the set round, a later ^
    // takes characters out of it, and a backslash makes the next character plain.
    QTest::addColumn<QString>("restrict");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty accepts all") << ""
                                       << "aB1-^"
                                       << "aB1-^";
    QTest::newRow("digits") << "0-9"
                            << "a1b2"
                            << "12";
    QTest::newRow("all but digits") << "^0-9"
                                    << "a1b2"
                                    << "ab";
    // Characters outside the set are dropped, not converted: "aBcD" gives "BD", not "ABCD".
    QTest::newRow("upper case") << "A-Z"
                                << "aBcD"
                                << "BD";
    // The C++ literal is the pattern a-z\-, so the dash passes as itself and only the plus is
    // lost.
    QTest::newRow("escaped dash") << "a-z\\-"
                                  << "a-b+c"
                                  << "a-bc";
    QTest::newRow("escaped caret") << "\\^"
                                   << "a^b"
                                   << "^";
    // The range lets 1, 5, 5 and 6 in and the ^5 takes both fives out again, which leaves "16".
    QTest::newRow("digits but five") << "0-9^5"
                                     << "1556"
                                     << "16";
    QTest::newRow("single chars") << "xyz"
                                  << "axbyc"
                                  << "xy";
}

void TestTextFields::restrictFiltersTyping()
{
    QFETCH(QString, restrict);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // The filter is tried on the whole string first, then key by key through both fields. All must
    // give the same text, so a character's fate can't depend on its neighbours.
    QCOMPARE(TextRestrict::filter(restrict, typed), expected);

    TextBox box;
    box.setRestrict(restrict);
    QTest::keyClicks(box.textInput(), typed);
    QCOMPARE(box.text(), expected);
    QCOMPARE(box.textInput()->text(), expected);

    TextBoxArea area;
    area.setRestrict(restrict);
    QTest::keyClicks(area.textInput(), typed);
    QCOMPARE(area.text(), expected);
}

void TestTextFields::codeAndKeyboardsWriteAsGiven()
{
    TextBox box;
    box.setRestrict(QStringLiteral("0-9"));
    box.setEditable(false);
    QTest::keyClicks(box.textInput(), QStringLiteral("123"));
    QCOMPARE(box.text(), QString()); // no direct typing
    // The letter breaks the 0-9 pattern and the field isn't editable, yet the write arrives whole:
    // neither rule applies on this path.
    KeyboardTarget::setText(&box, QStringLiteral("12a"));
    QCOMPARE(box.text(), QStringLiteral("12a"));
    QCOMPARE(box.textInput()->text(), QStringLiteral("12a"));

    TextBoxArea area;
    area.setEditable(false);
    QTest::keyClicks(area.textInput(), QStringLiteral("x"));
    QCOMPARE(area.text(), QString());
    KeyboardTarget::setText(&area, QStringLiteral("from the keyboard"));
    QCOMPARE(area.textInput()->toPlainText(), QStringLiteral("from the keyboard"));
}

void TestTextFields::keyboardPage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("restrict");
    QTest::addColumn<QString>("page");
    // Only the exact pattern 0-9 brings up the number page. One more character, as in 0-9a, or
    // another range such as A-Z falls back to lowercase.
    QTest::newRow("box digits") << "box"
                                << "0-9"
                                << "number";
    QTest::newRow("box none") << "box"
                              << ""
                              << "lowercase";
    QTest::newRow("box digits and more") << "box"
                                         << "0-9a"
                                         << "lowercase";
    QTest::newRow("box other") << "box"
                               << "A-Z"
                               << "lowercase";
    QTest::newRow("area digits") << "area"
                                 << "0-9"
                                 << "number";
    // The pattern in this row is never applied; it only fills the column.
    QTest::newRow("plain input") << "line"
                                 << "0-9"
                                 << "lowercase";
    QTest::newRow("no target") << "none"
                               << ""
                               << "lowercase";
}

void TestTextFields::keyboardPage()
{
    QFETCH(QString, kind);
    QFETCH(QString, restrict);
    std::unique_ptr<QObject> target;
    if (kind == QLatin1String("box"))
        target = std::make_unique<TextBox>();
    else if (kind == QLatin1String("area"))
        target = std::make_unique<TextBoxArea>();
    else if (kind == QLatin1String("line"))
        target = std::make_unique<QLineEdit>();
    // setProperty() returns true only for a property the class declares, so this also proves that
    // both fields have a real "restrict" property. On a QLineEdit it would add a dynamic one and
    // return false, hence the exception.
    if (target && kind != QLatin1String("line"))
        QVERIFY(target->setProperty("restrict", restrict));
    // For "none" the pointer is null, and pageFor() has to answer with a page all the same.
    QTEST(KeyboardTarget::pageFor(target.get()), "page");
}

void TestTextFields::keyboardContract()
{
    // What a keyboard does with its target: copy in, write back per key, clear on send.
    TextBox box;
    box.setPrompt(QStringLiteral("name"));
    box.setEditable(false);
    QSignalSpy changed(&box, &TextBox::textChanged);
    // The keyboard reads the field once and then works on its own copy, writing the whole text
    // back after each key.
    QString input = KeyboardTarget::text(&box);
    for (QChar c : QStringLiteral("abc")) {
        input.append(c);
        KeyboardTarget::setText(&box, input);
    }
    QCOMPARE(box.text(), QStringLiteral("abc"));
    // One signal for each write: "a", "ab", "abc".
    QCOMPARE(changed.size(), 3);
    QCOMPARE(KeyboardTarget::prompt(&box), QStringLiteral("name"));
    KeyboardTarget::setText(&box, QString()); // the send key
    QCOMPARE(box.text(), QString());
    QCOMPARE(box.textInput()->text(), QString());
}

void TestTextFields::passwordMasks()
{
    TextBox box;
    box.setDisplayAsPassword(true);
    box.setText(QStringLiteral("secret"));
    // A line edit masks by itself through its echo mode, so its real text stays where it was.
    QCOMPARE(box.textInput()->echoMode(), QLineEdit::Password);
    QVERIFY(KeyboardTarget::displayAsPassword(&box));

    TextBoxArea area;
    area.setText(QStringLiteral("secret"));
    area.setDisplayAsPassword(true);
    // QPlainTextEdit has no echo mode, so the area puts one bullet per character into the widget,
    // six for "secret", and keeps the real text apart for text(). Code that reads the inner widget
    // would get bullets.
    QCOMPARE(area.textInput()->toPlainText(), QString(6, QChar(0x2022)));
    QCOMPARE(area.text(), QStringLiteral("secret"));
    // A write while masked must change the kept text and redraw the mask, now with seven bullets.
    KeyboardTarget::setText(&area, QStringLiteral("secret2"));
    QCOMPARE(area.textInput()->toPlainText(), QString(7, QChar(0x2022)));
    QCOMPARE(area.text(), QStringLiteral("secret2"));
    area.setDisplayAsPassword(false);
    // Unmasking puts the kept text back, including what was written while it was hidden.
    QCOMPARE(area.textInput()->toPlainText(), QStringLiteral("secret2"));
}

void TestTextFields::tapAsksForKeyboard()
{
    TextBox box;
    box.resize(500, 80);
    box.show();
    QSignalSpy tapped(&box, &TextBox::tapped);
    // The click goes to the inner widget, which covers the field; the outer one has to notice it
    // and emit tapped.
    QTest::mouseClick(box.textInput(), Qt::LeftButton);
    QCOMPARE(tapped.size(), 1);
    box.setEditable(false);
    // A field that refuses direct typing must still report taps, since a keyboard is then the way
    // to fill it.
    QTest::mouseClick(box.textInput(), Qt::LeftButton);
    QCOMPARE(tapped.size(), 2);

    TextBoxArea area;
    area.resize(500, 200);
    area.show();
    QSignalSpy areaTapped(&area, &TextBoxArea::tapped);
    // The text area is a scroll area, so its mouse events arrive at the viewport and not at the
    // widget itself.
    QTest::mouseClick(area.textInput()->viewport(), Qt::LeftButton);
    QCOMPARE(areaTapped.size(), 1);
}

void TestTextFields::htmlBoldWord()
{
    HTMLLabel label;
    label.setText(QStringLiteral("plain <b>bold</b> rest"));
    QCOMPARE(label.toPlainText(), QStringLiteral("plain bold rest"));
    QMap<QString, bool> bold;
    // Walks the first block by fragments, which are runs of one format: "plain ", "bold" and "
    // rest". Trimming makes the keys match the bare words.
    for (auto it = label.document()->begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        bold[f.text().trimmed()] = f.charFormat().fontWeight() >= QFont::Bold;
    }
    QCOMPARE(bold.value(QStringLiteral("bold")), true);
    QCOMPARE(bold.value(QStringLiteral("plain")), false);
    QCOMPARE(bold.value(QStringLiteral("rest")), false);
    label.setText(QString());
    QCOMPARE(label.toPlainText(), QString());
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
}

void TestTextFields::htmlLoadsNothing()
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("pic.png"));
    // Its 20 by 20 size is the mark by which a loaded picture would be recognised at the end.
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The file must really exist, or the local case would pass merely because there was nothing to
    // load.
    QVERIFY(img.save(local));
    const QUrl localUrl = QUrl::fromLocalFile(local);
    // Points back at this machine, so even a request that slipped out would not reach the network.
    const QUrl remote(QStringLiteral("http://127.0.0.1:9/x.png"));

    HTMLLabel label;
    // Tries three ways in: a style sheet background and an image tag for the local file, and an
    // image tag for the remote one. The script's text must not turn up as words either, and the
    // long run of w's has nowhere to break.
    label.setText(QStringLiteral("<style>p { background-image: url(") + localUrl.toString() +
                  QStringLiteral("); }</style><script>alert('x')</script><p>text <img src=\"") +
                  localUrl.toString() + QStringLiteral("\"><img src=\"") + remote.toString() +
                  QStringLiteral("\"> <a href=\"http://a.example/\">link</a></p>") +
                  QString(5000, QLatin1Char('w')));
    label.resize(600, 400);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.grab(); // lays out and paints, which is when images would be fetched
    QVERIFY(!label.toPlainText().contains(QLatin1String("alert")));
    QVERIFY(label.toPlainText().startsWith(QLatin1String("text ")));
    for (const QUrl& url : {localUrl, remote}) {
        // Asking the document gives it one more chance to load the picture. When nothing was
        // loaded the value converts to a null image, whose size differs from 20 by 20.
        const QImage got =
            label.document()->resource(QTextDocument::ImageResource, url).value<QImage>();
        QVERIFY2(got.size() != img.size(), qPrintable(url.toString()));
    }
    QVERIFY(label.heightForWidth(600) > 0);
}

void TestTextFields::rowStyles_data()
{
    // An invalid QVariant, or a font size of 0, means the setter is not called and the renderer's
    // default applies.
    QTest::addColumn<QVariant>("bgColor");
    QTest::addColumn<QVariant>("fontColor");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("expectedBg");
    QTest::addColumn<QColor>("expectedText");
    QTest::addColumn<int>("expectedSize");

    const QColor grey(0xDD, 0xDD, 0xDD);
    // 17 is no constant of the renderer; it is the pixel size of the list font that rowStyles()
    // puts into the option, so an unset size must follow the list.
    QTest::newRow("defaults") << QVariant() << QVariant() << 0 << false << grey << QColor(Qt::black)
                              << 17;
    // The font colour is given as one 0xRRGGBB number and the background as a QColor, which is how
    // the two setters take them.
    QTest::newRow("creator's choices")
        << QVariant(QColor(0x10, 0x20, 0x30)) << QVariant(0xFF8000u) << 30 << false
        << QColor(0x10, 0x20, 0x30) << QColor(0xFF, 0x80, 0x00) << 30;
    // Selected: the label at opacity 0.8 over the white list.
    QTest::newRow("selected") << QVariant() << QVariant() << 0 << true << QColor(228, 228, 228)
                              << QColor(Qt::black) << 17;
}

void TestTextFields::rowStyles()
{
    QFETCH(QVariant, bgColor);
    QFETCH(QVariant, fontColor);
    QFETCH(int, fontSize);
    QFETCH(bool, selected);
    QFETCH(QColor, expectedBg);

    ItemSimpleRenderer row;
    if (bgColor.isValid())
        row.setBgColor(bgColor.value<QColor>());
    if (fontColor.isValid())
        row.setFontColor(fontColor.toUInt());
    if (fontSize > 0)
        row.setFontSize(fontSize);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Option")));

    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 50);
    QFont listFont;
    listFont.setPixelSize(17);
    option.font = listFont;
    // The mouse is over the row in each case, so the selected case also checks that selection
    // outranks hovering.
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    if (selected)
        option.state |= QStyle::State_Selected;
    QCOMPARE(ItemSimpleRenderer::state(option),
             selected ? QStringLiteral("selected") : QStringLiteral("hovered"));

    const auto style = row.labelStyle(option, model.index(0, 0));
    // A selected row still expects plain black here: the 0.8 opacity belongs to the painting and
    // doesn't show in the style.
    QTEST(style.color, "expectedText");
    QTEST(style.font.pixelSize(), "expectedSize");

    QImage img(300, 50, QImage::Format_RGB32);
    // The white ground is part of the expected result: grey 0xDD is 221, and 0.8 * 221 + 0.2 * 255
    // = 227.8, which rounds to 228.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        row.paint(&p, option, model.index(0, 0));
    }
    // A point near the corner shows the background without any of the text. One step either way is
    // allowed for rounding.
    const QColor corner = img.pixelColor(2, 2);
    QVERIFY2(qAbs(corner.red() - expectedBg.red()) <= 1 &&
                 qAbs(corner.blue() - expectedBg.blue()) <= 1,
             qPrintable(corner.name()));

    // An empty row has no grey of its own.
    model.appendRow(new QStandardItem(QString()));
    // Applies only where no background was set, because a colour chosen through setBgColor() is a
    // different case from the default grey.
    if (!bgColor.isValid())
        QVERIFY(!row.labelStyle(option, model.index(1, 0)).background);
}

QTEST_MAIN(TestTextFields)
#include "tst_TextFields.moc"
