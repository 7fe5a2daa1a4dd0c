// Renders every page of both on-screen keyboards offscreen into PNGs for review.
#include "KeyboardHarness.h"
#include "components/TextBox.h"
#include "platform/CharacterDictionary.h"
#include "skins/Theme.h"

#include <QDir>
#include <QPainter>
#include <QSet>

namespace {
// A stand-in for the root container behind the keyboards.
class Backdrop : public QWidget
{
public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, Theme::background().lighter(130));
        g.setColorAt(1, Theme::background());
        p.fillRect(rect(), g);
        p.setPen(Theme::text());
        p.setFont(Theme::font(Theme::FONT_TITLE, true));
        p.drawText(QRect(48, 24, 600, 60), Qt::AlignVCenter, QStringLiteral("PelmaTV"));
        const QColor tiles[] = {QColor(0x3b, 0x5b, 0x8c), QColor(0x6a, 0x3b, 0x8c),
                                QColor(0x8c, 0x5b, 0x3b), QColor(0x3b, 0x8c, 0x6a)};
        const int w = (width() - 96 - 3 * 24) / 4;
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(tiles[i]);
            p.drawRoundedRect(QRect(48 + i * (w + 24), 120, w, w * 9 / 16), 14, 14);
        }
    }
};
} // namespace

class TestKeyboardReview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void inLayoutPages();
    void popUpPages();

private:
    void save(QWidget* w, const QString& name);
    QDir m_out;
};

void TestKeyboardReview::initTestCase()
{
    const QString dir = qEnvironmentVariable("PELMATV_TEST_OUTPUT");
    if (dir.isEmpty())
        QSKIP("PELMATV_TEST_OUTPUT is not set");
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/keyboard")));
    m_out = QDir(dir + QStringLiteral("/keyboard"));
    QVERIFY(CharacterDictionary::instance().load(CharacterDictionary::DEFAULT_TABLE));
}

void TestKeyboardReview::save(QWidget* w, const QString& name)
{
    QApplication::processEvents();
    const QImage img = w->grab().toImage();
    QVERIFY(!img.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += img.height() / 16)
        for (int x = 0; x < img.width(); x += img.width() / 16)
            colours.insert(img.pixel(x, y));
    QVERIFY(colours.size() > 2);
    QVERIFY(img.save(m_out.filePath(name + QStringLiteral(".png"))));
}

void TestKeyboardReview::inLayoutPages()
{
    KeyboardHarness k(Kind::InLayout);
    auto* back = new Backdrop(k.root.get());
    back->setGeometry(k.root->rect());
    back->lower();
    back->show();
    TextBox box;
    box.setPrompt(QStringLiteral("Search channels"));
    k.open(&box);
    save(k.root.get(), QStringLiteral("inlayout_lowercase_empty"));
    k.type(QStringLiteral("news"));
    save(k.root.get(), QStringLiteral("inlayout_lowercase"));
    k.press(QStringLiteral("shift"));
    save(k.root.get(), QStringLiteral("inlayout_uppercase"));
    k.press(QStringLiteral("symbols"));
    save(k.root.get(), QStringLiteral("inlayout_symbol1"));
    k.press(QStringLiteral("swap"));
    save(k.root.get(), QStringLiteral("inlayout_symbol2"));
    k.press(QStringLiteral("letters"));
    k.chinese();
    k.type(QStringLiteral("ni"));
    save(k.root.get(), QStringLiteral("inlayout_chinese"));
    k.press(QStringLiteral("num1"));
    k.type(QStringLiteral("hao"));
    save(k.root.get(), QStringLiteral("inlayout_chinese_next"));
    k.closeDialog();
    TextBox pin;
    pin.setRestrict(QStringLiteral("0-9"));
    pin.setPrompt(QStringLiteral("PIN"));
    k.open(&pin, true);
    k.type(QStringLiteral("2024"));
    save(k.root.get(), QStringLiteral("inlayout_number"));
}

void TestKeyboardReview::popUpPages()
{
    KeyboardHarness k(Kind::PopUp);
    auto* back = new Backdrop(k.root.get());
    back->setGeometry(k.root->rect());
    back->lower();
    back->show();
    TextBox password;
    password.setDisplayAsPassword(true);
    password.setPrompt(QStringLiteral("Password"));
    k.open(&password, true);
    k.type(QStringLiteral("secret"));
    save(k.root.get(), QStringLiteral("popup_lowercase_password_send"));
    k.press(QStringLiteral("symbols"));
    save(k.root.get(), QStringLiteral("popup_symbol1"));
    k.closeDialog();
    TextBox name;
    k.open(&name);
    k.chinese();
    k.type(QStringLiteral("zhong"));
    save(k.root.get(), QStringLiteral("popup_chinese"));
    k.closeDialog();
    TextBox pin;
    pin.setRestrict(QStringLiteral("0-9"));
    k.open(&pin);
    save(k.root.get(), QStringLiteral("popup_number"));
}

QTEST_MAIN(TestKeyboardReview)
#include "tst_KeyboardReview.moc"
