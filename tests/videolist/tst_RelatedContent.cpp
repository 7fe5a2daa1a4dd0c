// The related-content pop-up: two of the items, the 10 s countdown that plays the first,
// and the choices that close it.
#include "MenuTestSupport.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/PopupRelatedContent.h"

#include <QListView>
#include <QPushButton>

class TestRelatedContent : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* view = nullptr;
    RecordList<Product> items;

    PopupRelatedContent* offer()
    {
        auto* popup = new PopupRelatedContent(view);
        // Set before open, so the countdown runs its short period from the start. The 400 ms waits
        // in the tests are twice this interval; raise one and the other must follow.
        popup->countdown()->setInterval(200); // the 10 s countdown, shortened
        popup->setRelatedContents(items);
        popup->open(view, true);
        return popup;
    }

private Q_SLOTS:
    void initTestCase()
    {
        standin = std::make_unique<StandinFixture>();
        freshEdition();
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        for (int i = 0; i < 5; ++i)
            items << std::make_shared<Product>(QJsonObject{{QStringLiteral("product_id"), QStringLiteral("r%1").arg(i)},
                                                           {QStringLiteral("title"), QStringLiteral("Related %1").arg(i)}});
    }
    void cleanupTestCase()
    {
        delete view;
        standin.reset();
    }

    void countdownPlaysTheFirst()
    {
        PopupRelatedContent* popup = offer();
        QCOMPARE(popup->relatedContents().size(), PopupRelatedContent::MAX_DISPLAY_COUNT);
        QCOMPARE(popup->relatedList->model()->rowCount(), 2);
        // Polls instead of checking once, since the product is requested only when the countdown
        // runs out.
        QTRY_COMPARE(view->controller()->lastRequestedProduct(), items.first());
        QVERIFY(!popup->isOpen());
    }

    void choicesClose()
    {
        PopupRelatedContent* popup = offer();
        popup->playRelated(popup->relatedContents().at(1));
        QVERIFY(!popup->isOpen());
        QCOMPARE(view->controller()->lastRequestedProduct(), items.at(1));
        QTest::qWait(400);
        QCOMPARE(view->controller()->lastRequestedProduct(), items.at(1)); // the first never starts

        popup = offer();
        // Picture-in-picture is recorded apart from normal playback, so the last requested product
        // must still be the second item. Had the countdown survived the choice, it would have
        // become the first.
        popup->playRelatedPip(popup->relatedContents().at(0));
        QCOMPARE(view->controller()->lastPipProduct(), items.at(0));
        QTest::qWait(400);
        QCOMPARE(view->controller()->lastRequestedProduct(), items.at(1));

        popup = offer();
        popup->btClose->click();
        QVERIFY(!popup->isOpen());
        QTest::qWait(400);
        QCOMPARE(view->controller()->lastRequestedProduct(), items.at(1));
    }

    // Stopped (the client went to the background), it stays open and plays nothing.
    void stoppedCountdown()
    {
        PopupRelatedContent* popup = offer();
        popup->stopTimerPlay();
        QTest::qWait(400);
        QVERIFY(popup->isOpen());
        QCOMPARE(view->controller()->lastRequestedProduct(), items.at(1));
        popup->startTimerPlay();
        // A restart would put the remaining time back to about 200 ms. After the 50 ms wait it has
        // to be below the value read here, which only holds if the second call left the running
        // timer alone.
        const int left = popup->countdown()->remainingTime();
        QTest::qWait(50);
        popup->startTimerPlay(); // a running countdown is not restarted
        QVERIFY(popup->countdown()->remainingTime() < left);
        const ReviewShot shot(QStringLiteral("menu"));
        if (shot.enabled() && shot.prepare())
            shot.save(view, QStringLiteral("related-popup"));
        // The countdown is running again at this point, so the pop-up is closed before the view is
        // torn down.
        popup->close(false);
    }
};

QTEST_MAIN(TestRelatedContent)
#include "tst_RelatedContent.moc"
