// Renders every page of both on-screen keyboards offscreen into PNGs for review.
#include "KeyboardHarness.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/components/TextBox.h"
#include "foundation/platform/CharacterDictionary.h"


// The page tests compare nothing; their result is the images. Each puts a backdrop behind a
// keyboard, drives it to one state after another and saves the root widget each time.
class TestKeyboardReview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void inLayoutPages();
    void popUpPages();

private:
    void save(QWidget* w, const QString& name) { m_shot.save(w, name); }
    const ReviewShot m_shot{QStringLiteral("keyboard")};
};

void TestKeyboardReview::initTestCase()
{
    // A skip in initTestCase() skips the whole class, so without the output setting no page is
    // rendered.
    if (!m_shot.enabled())
        QSKIP("PELMATV_TEST_OUTPUT is not set");
    QVERIFY(m_shot.prepare());
    // Loads the shipped table instead of the fixture, so the candidate rows show what users get.
    // One load is enough, as the tests here never replace the rows.
    QVERIFY(CharacterDictionary::instance().load(CharacterDictionary::DEFAULT_TABLE));
}

void TestKeyboardReview::inLayoutPages()
{
    KeyboardHarness k(Kind::InLayout);
    // The root owns the backdrop and deletes it when the harness goes.
    auto* back = new ReviewBackdrop(k.root.get());
    back->setGeometry(k.root->rect());
    // Goes beneath its siblings so that it does not cover the keyboard.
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
    // Returns to lower case before the Chinese mode, so that "ni" finds its keys.
    k.press(QStringLiteral("letters"));
    k.chinese();
    k.type(QStringLiteral("ni"));
    save(k.root.get(), QStringLiteral("inlayout_chinese"));
    // Choosing ends the first composition, so the next picture shows a chosen character together
    // with a new composition.
    k.press(QStringLiteral("num1"));
    k.type(QStringLiteral("hao"));
    save(k.root.get(), QStringLiteral("inlayout_chinese_next"));
    k.closeDialog();
    // Declared after k and so destroyed before it, with the keyboard still open; this relies on
    // the keyboard letting go of a field that vanishes.
    TextBox pin;
    pin.setRestrict(QStringLiteral("0-9"));
    pin.setPrompt(QStringLiteral("PIN"));
    k.open(&pin, true);
    // The Chinese mode is still on, but digits on the number page go straight in.
    k.type(QStringLiteral("2024"));
    save(k.root.get(), QStringLiteral("inlayout_number"));
}

void TestKeyboardReview::popUpPages()
{
    KeyboardHarness k(Kind::PopUp);
    auto* back = new ReviewBackdrop(k.root.get());
    back->setGeometry(k.root->rect());
    back->lower();
    back->show();
    TextBox password;
    password.setDisplayAsPassword(true);
    password.setPrompt(QStringLiteral("Password"));
    // Shows masked text and the send key in a single picture.
    k.open(&password, true);
    k.type(QStringLiteral("secret"));
    save(k.root.get(), QStringLiteral("popup_lowercase_password_send"));
    k.press(QStringLiteral("symbols"));
    save(k.root.get(), QStringLiteral("popup_symbol1"));
    k.closeDialog();
    TextBox name;
    k.open(&name);
    k.chinese();
    // Left unchosen so that the picture shows both the letters and their candidates.
    k.type(QStringLiteral("zhong"));
    save(k.root.get(), QStringLiteral("popup_chinese"));
    k.closeDialog();
    TextBox pin;
    // Must come before open(), or the letter page would be shown.
    pin.setRestrict(QStringLiteral("0-9"));
    k.open(&pin);
    save(k.root.get(), QStringLiteral("popup_number"));
}

QTEST_MAIN(TestKeyboardReview)
#include "tst_KeyboardReview.moc"
