// Searching as a new user of the demonstration service does: the control bar's search and a
// product list's own search box, on a device through the client's keyboard and on the
// desktop by typing and Enter; each lists the service's results and keeps the searched text
// in the list's box.
#include "DemoService.h"
#include "ReviewShot.h"
#include "client/components/IconButton.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/keyboard/VirtualKeyboardPanel.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/VideoListView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kProductList = u"/api108/v2/product/product_list"_s;
}

class TestE2eTextEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoService> demo;
    MainView* view() const { return demo->view(); }
    VideoListView* list() const { return view()->videoListView; }

    void typeOnKeys(const QString& keys)
    {
        for (QChar c : keys) {
            QAbstractButton* key = view()->virtualKeyboard->panel()->key(QString(c));
            QVERIFY2(key, qPrintable(u"no key "_s + c));
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
    void pressDone()
    {
        QTest::mouseClick(view()->virtualKeyboard->panel()->key(u"done"_s), Qt::LeftButton);
    }
    // Whether the service was asked to search for text (later pages follow the answer's filter).
    bool searched(const QString& text) const
    {
        for (const StandinRequest& r : demo->server().requestsTo(kProductList))
            if (r.fields.value(u"search_key"_s) == text)
                return true;
        return false;
    }
    // The list shows the service's answer to the search for text, and its box shows the text.
    void listsResultsFor(const QString& text)
    {
        QTRY_VERIFY_WITH_TIMEOUT(searched(text), 10000);
        QCOMPARE(view()->currentState(), MainView::videoListState);
        QTRY_VERIFY_WITH_TIMEOUT(!list()->productArray.isEmpty() && !list()->isRequestProcessing, 10000);
        QCOMPARE(list()->searchInput->text(), text);
    }

private Q_SLOTS:
    void init()
    {
        DemoService::forgetDevice();
        demo = std::make_unique<DemoService>();
        QVERIFY(demo->startClient());
        QTRY_VERIFY_WITH_TIMEOUT(demo->app()->state() == PelmaTV::State::Accepted, 10000);
    }
    void cleanup()
    {
        demo.reset();
        MainController::isVirtualKeyboard = true;
    }

    void searchOnADevice()
    {
        MainController::isVirtualKeyboard = true;
        const ReviewShot shot(u"e2e"_s);
        QTest::mouseClick(view()->playerControl->btnSearch, Qt::LeftButton);
        QVERIFY(view()->virtualKeyboard->isVisible());
        typeOnKeys(u"news"_s);
        shot.save(demo->app(), u"e2e-search-control-bar-keyboard"_s);
        pressDone();
        listsResultsFor(u"news"_s);
        QVERIFY(!view()->playerControl->btnSearch->isChecked());
        shot.save(demo->app(), u"e2e-search-control-bar-results"_s);

        // Within the list: a tap opens the keyboard on an emptied box.
        QTest::mouseClick(list()->searchInput->textInput(), Qt::LeftButton);
        QVERIFY(view()->virtualKeyboard->isVisible());
        QVERIFY(list()->searchInput->text().isEmpty());
        typeOnKeys(u"bridge"_s);
        shot.save(demo->app(), u"e2e-search-product-list-keyboard"_s);
        pressDone();
        listsResultsFor(u"bridge"_s);
        shot.save(demo->app(), u"e2e-search-product-list-results"_s);
    }

    void searchOnTheDesktop()
    {
        MainController::isVirtualKeyboard = false;
        QTest::mouseClick(view()->playerControl->btnSearch, Qt::LeftButton);
        QVERIFY(!view()->virtualKeyboard->isVisible());
        QLineEdit* box = view()->searchBox->textInput();
        QVERIFY(box->isVisible());
        QTest::keyClicks(box, u"news"_s);
        QTest::keyClick(box, Qt::Key_Return);
        listsResultsFor(u"news"_s);
        QVERIFY(!view()->searchBox->isVisible());

        QLineEdit* own = list()->searchInput->textInput();
        own->selectAll();
        QTest::keyClicks(own, u"harbour"_s);
        QTest::keyClick(own, Qt::Key_Return);
        listsResultsFor(u"harbour"_s);
        QVERIFY(!view()->virtualKeyboard->isVisible());
        ReviewShot(u"e2e"_s).save(demo->app(), u"e2e-search-desktop-results"_s);
    }
};

QTEST_MAIN(TestE2eTextEntry)
#include "tst_E2eTextEntry.moc"
