/*
 * Checks the skins from outside, by changing a host widget and looking at the state name and the
 * pixels that follow. Each test attaches a skin to a plain Qt widget and then sets it down,
 * disabled, checked or filled with text. The button, key and text skins work out their state from
 * the host alone, through static functions. CustomImageSkin also holds a state written by code,
 * which a disabled host covers. Colours are read from images drawn without showing a window, or
 * from look() and fillOpacity().
 */
#include "client/skins/ButtonSkin.h"
#include "client/skins/CustomImageSkin.h"
#include "client/skins/TextInputSearchSkin.h"
#include "client/skins/TextInputSkin.h"
#include "client/skins/VirtualKeyboardButtonSkin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestSkins : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonStates();
    void buttonFillFollowsState();
    void textInputStates_data();
    void textInputStates();
    void imageBackground();
    void imageStates();
    void keyStates_data();
    void keyStates();
};

void TestSkins::buttonStates()
{
    QPushButton b(QStringLiteral("OK"));
    new ButtonSkin(&b);
    // The skin's constructor sets the minimum size, so it holds before the button is ever shown or
    // laid out.
    QVERIFY(b.minimumWidth() >= ButtonSkin::MIN_WIDTH);
    QVERIFY(b.minimumHeight() >= ButtonSkin::MIN_HEIGHT);
    QCOMPARE(ButtonSkin::state(&b), QStringLiteral("up"));
    b.setDown(true);
    QCOMPARE(ButtonSkin::state(&b), QStringLiteral("down"));
    b.setDown(false);
    b.setEnabled(false);
    QCOMPARE(ButtonSkin::state(&b), QStringLiteral("disabled"));

    // "over" is reached only through this table, because no test here moves a mouse over a button.
    const QList<QPair<QString, qreal>> opacity{
        {"disabled", 0.3}, {"down", 0.6}, {"over", 0.6}, {"up", 1.0}};
    for (const auto& [state, value] : opacity)
        QCOMPARE(ButtonSkin::fillOpacity(state), value);
}

void TestSkins::buttonFillFollowsState()
{
    QPushButton b(QStringLiteral("OK"));
    new ButtonSkin(&b);
    b.resize(200, 60);
    // The point is 20 pixels in from the left at mid-height, clear of the centred label, so it
    // reads the fill and not the text. grab() paints at once, so no event loop is needed between
    // changes.
    const QColor up = b.grab().toImage().pixelColor(20, 30);
    b.setDown(true);
    const QColor down = b.grab().toImage().pixelColor(20, 30);
    b.setDown(false);
    b.setEnabled(false);
    // With the opacities from buttonStates(), 1.0, 0.6 and 0.3, the three colours must come out in
    // this order.
    const QColor disabled = b.grab().toImage().pixelColor(20, 30);
    // The fill is the accent at its state's opacity over the frame: less accent, less blue.
    QVERIFY2(up.blue() > down.blue() && down.blue() > disabled.blue(),
             qPrintable(up.name() + down.name() + disabled.name()));
}

void TestSkins::keyStates_data()
{
    // How each state changes the key's first gradient stop and its label.
    QTest::addColumn<bool>("enabled");
    // "red" says whether the first stop is pure red or keeps the colour of "up"; the two alpha
    // columns are checked apart from it. Disabling fades stop and label (0.3 and 0.5) only on an
    // unselected key: a disabled selected one keeps both at 1.0.
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("red");
    QTest::addColumn<qreal>("stopAlpha");
    QTest::addColumn<qreal>("labelAlpha");
    QTest::newRow("up") << true << false << false << "up" << false << 1.0 << 1.0;
    QTest::newRow("down") << true << true << false << "down" << true << 1.0 << 1.0;
    QTest::newRow("disabled") << false << false << false << "disabled" << false << 0.3 << 0.5;
    QTest::newRow("up selected") << true << false << true << "upAndSelected" << true << 1.0 << 1.0;
    QTest::newRow("down selected")
        << true << true << true << "downAndSelected" << true << 1.0 << 1.0;
    QTest::newRow("disabled selected")
        << false << false << true << "disabledAndSelected" << false << 1.0 << 1.0;
}

void TestSkins::keyStates()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, checked);
    QFETCH(QString, state);
    QPushButton key(QStringLiteral("q"));
    new VirtualKeyboardButtonSkin(&key);
    QVERIFY(key.minimumWidth() >= 80 && key.minimumHeight() >= 60);
    // Has to come before setChecked(), which does nothing on a button that isn't checkable.
    key.setCheckable(true);
    key.setChecked(checked);
    key.setDown(down);
    key.setEnabled(enabled);
    QCOMPARE(VirtualKeyboardButtonSkin::state(&key), state);
    const VirtualKeyboardButtonSkin::Look up =
        VirtualKeyboardButtonSkin::look(QStringLiteral("up"));
    const VirtualKeyboardButtonSkin::Look l = VirtualKeyboardButtonSkin::look(state);
    QFETCH(bool, red);
    // rgb() always reports full alpha, so this compares the colour alone and the opacity gets its
    // own check.
    if (red)
        QCOMPARE(l.firstStop.rgb(), qRgb(255, 0, 0));
    else
        QCOMPARE(l.firstStop.rgb(), up.firstStop.rgb());
    QFETCH(qreal, stopAlpha);
    // A colour stores alpha in whole steps, so 0.3 doesn't come back exactly.
    QVERIFY(qAbs(l.firstStop.alphaF() - stopAlpha) < 0.01);
    QTEST(l.labelAlpha, "labelAlpha");
    // No row has the key hovered, so its look is asked for by name.
    QVERIFY(qAbs(VirtualKeyboardButtonSkin::look(QStringLiteral("over")).firstStop.alphaF() - 0.4) <
            0.01);
}

void TestSkins::textInputStates_data()
{
    QTest::addColumn<bool>("area");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("state");
    // The state gains "WithPrompt" only while the field is empty and has a hint. "Ann" with the
    // hint "Name" is plain "normal", and so is an empty field without a hint.
    QTest::newRow("empty with hint") << false << true << ""
                                     << "Name"
                                     << "normalWithPrompt";
    QTest::newRow("disabled with hint") << false << false << ""
                                        << "Name"
                                        << "disabledWithPrompt";
    QTest::newRow("text hides hint") << false << true << "Ann"
                                     << "Name"
                                     << "normal";
    QTest::newRow("no hint") << false << true << ""
                             << ""
                             << "normal";
    QTest::newRow("disabled") << false << false << "x"
                              << "Name"
                              << "disabled";
    QTest::newRow("area with hint") << true << true << ""
                                    << "Notes"
                                    << "normalWithPrompt";
}

void TestSkins::textInputStates()
{
    QFETCH(bool, area);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    // Held as a QWidget so that line edit and text area go through the same checks. Text and hint
    // are set before the skin is attached, so it meets a host that is already filled.
    std::unique_ptr<QWidget> host;
    if (area) {
        auto* a = new QPlainTextEdit;
        a->setPlainText(text);
        a->setPlaceholderText(prompt);
        host.reset(a);
    } else {
        auto* l = new QLineEdit;
        l->setText(text);
        l->setPlaceholderText(prompt);
        host.reset(l);
    }
    host->setEnabled(enabled);
    auto* skin = new TextInputSkin(host.get());
    QTEST(TextInputSkin::state(host.get()), "state");
    QVERIFY(skin->underline());
    QVERIFY(host->styleSheet().contains(QLatin1String("border-bottom: 2px")));
    // The underline is on by default, and switching it off must rewrite the host's style sheet at
    // once.
    skin->setUnderline(false);
    QVERIFY(host->styleSheet().contains(QLatin1String("border-bottom: none")));

    if (!area) {
        auto* line = static_cast<QLineEdit*>(host.get());
        // A second skin goes onto the same host; it must name the state just as the first did. The
        // cast is sound because this branch made a QLineEdit.
        new TextInputSearchSkin(line);
        QVERIFY(line->minimumWidth() >= TextInputSearchSkin::MIN_WIDTH);
        QTEST(TextInputSearchSkin::state(line), "state");
    }
}

void TestSkins::imageBackground()
{
    QLabel host;
    host.resize(100, 80);
    auto* skin = new CustomImageSkin(&host);
    QVERIFY(!skin->backgroundVisible());
    QImage plain(100, 80, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::transparent);
    // DrawChildren without the window background flag leaves out the host's own backdrop, so any
    // alpha at (5, 5) comes from the skin.
    host.render(&plain, {}, {}, QWidget::DrawChildren);
    QCOMPARE(plain.pixelColor(5, 5).alpha(), 0);

    host.setProperty("backgroundColor", QColor(Qt::red));
    host.setProperty("backgroundAlpha", 0.5);
    QVERIFY(skin->backgroundVisible());
    QImage filled(100, 80, QImage::Format_ARGB32);
    filled.fill(Qt::transparent);
    host.render(&filled, {}, {}, QWidget::DrawChildren);
    QCOMPARE(filled.pixelColor(5, 5).red(), 255);
    // Half of 255 is 127.5, hence 128 with a little room for rounding.
    QVERIFY(qAbs(filled.pixelColor(5, 5).alpha() - 128) <= 2);

    host.setEnabled(false); // the whole skin at 0.5
    // Cleared again, since drawing over the last result would add to its alpha.
    filled.fill(Qt::transparent);
    host.render(&filled, {}, {}, QWidget::DrawChildren);
    // The two halves multiply: 0.5 * 0.5 * 255 is about 64.
    QVERIFY(qAbs(filled.pixelColor(5, 5).alpha() - 64) <= 2);
}

void TestSkins::imageStates()
{
    QLabel host;
    host.resize(120, 120);
    auto* skin = new CustomImageSkin(&host);
    QCOMPARE(skin->state(), QStringLiteral("uninitialized"));
    // The reference picture: a skin with no state set and no pixmap. The marks below must differ
    // from it, and "ready" must return to it exactly, leaving nothing of a mark behind.
    const QImage blank = host.grab().toImage();
    skin->setState(QStringLiteral("invalid"));
    QVERIFY2(host.grab().toImage() != blank, "invalid shows the placeholder");
    skin->setState(QStringLiteral("loading"));
    QVERIFY2(host.grab().toImage() != blank, "loading shows the progress mark");
    skin->setState(QStringLiteral("ready"));
    QCOMPARE(host.grab().toImage(), blank);
    host.setEnabled(false);
    QCOMPARE(skin->state(), QStringLiteral("disabled"));
    host.setEnabled(true);
    // Disabling only covers the state. "ready" is back without another setState(), so the skin
    // must keep the written value underneath.
    QCOMPARE(skin->state(), QStringLiteral("ready"));
}

QTEST_MAIN(TestSkins)
#include "tst_Skins.moc"
