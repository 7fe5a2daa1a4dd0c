// The demonstration shop against the stand-in: its catalogue, the category rows with their
// product lists, the product rows with their pictures, Buy and Cancel.
#include "AccountTestSupport.h"
#include "ReviewBackdrop.h"
#include "ReviewShot.h"
#include "client/media/MediaAddress.h"
#include "client/shop/ItemEcommerceCategoryRenderer.h"
#include "client/shop/ItemEcommerceProductRenderer.h"
#include "client/shop/EcommerceView.h"
#include "client/account/PaymentDialog.h"
#include "client/views/PopUpContainer.h"
#include "client/views/ReminderView.h"
#include "foundation/util/ImageUtil.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Goes through the language table, so a comparison holds for whichever language is loaded.
QString tr_(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

// Reads the labels of the row widgets, not the stored data, so it tells whether the rows were
// rebuilt. A closed category has a product count of 0 and gives an empty list.
QStringList namesOf(const ItemEcommerceCategoryRenderer& row)
{
    QStringList names;
    for (int i = 0; i < row.productCount(); ++i)
        names << row.productRow(i)->lblName->text();
    return names;
}

int topIn(QWidget* w, QWidget* row)
{
    return w->mapTo(row, QPoint(0, 0)).y();
}

} // namespace

// The environment and root are shared between tests, while the views and rows are built anew in
// each. Purchase dialogs are looked up among the children of root, so a test that opens one has to
// delete it or a later search would count it.
class TestShop : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountEnvironment> env;
    QWidget root;

    StandinServer& server() { return env->server(); }
    QString listPath() const { return env->path(u"services/get_listdata"_s); }

    // A shop that has loaded the stand-in's own catalogue, shown at the menu's width.
    std::unique_ptr<EcommerceView> shopFromStandin()
    {
        // Must be set before the view is built, since the view decides by this list whether to ask
        // for the catalogue; withoutTheFeature() shows that an empty list sends nothing.
        AppsServices::getInstance()->apps.value()->featureList =
            std::optional(QStringList{u"ecommerce_demo"_s});
        auto shop = std::make_unique<EcommerceView>();
        shop->resize(480, 720);
        shop->show();
        // QVERIFY returns without a value and cannot be used in a function with a result, so a
        // timeout becomes a null pointer that callers check before they use the shop.
        if (!waitUntil([&] { return shop->categoryCount() == 3; }))
            return nullptr;
        return shop;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        env = std::make_unique<AccountEnvironment>();
        root.resize(1280, 720);
        PopUpContainer::setRootContainer(&root);
    }

    void init() { env->reset(); }

    void cleanupTestCase()
    {
        // The container was given the address of root, a member that dies with this object, so it
        // is withdrawn while root still exists.
        PopUpContainer::setRootContainer(nullptr);
        TraceCapture::uninstall();
    }

    void catalogue_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("behaviour"); // 0 answer, 1 dropped, 2 the stand-in's own
        QTest::addColumn<QStringList>("categories");
        const QStringList shipped{u"Audio"_s, u"Television"_s, u"Subscriptions"_s};
        // Three entries go in and two categories come out: the entry without a category_name is
        // skipped, while Games is kept although it has no product_list.
        QTest::newRow("from the service")
            << J("{'rcode':1,'data':[{'category_name':'Books','product_list':[]},"
                 "{'title':'not a category'},{'category_name':'Games'}]}")
            << 0 << QStringList{u"Books"_s, u"Games"_s};
        QTest::newRow("refused") << J("{'rcode':0,'message':'none'}") << 0 << shipped;
        QTest::newRow("dropped") << QByteArray() << 1 << shipped;
        QTest::newRow("the stand-in's catalogue") << QByteArray() << 2 << shipped;
    }

    void catalogue()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, behaviour);
        QFETCH(QStringList, categories);
        if (behaviour == 0)
            server().setAnswer(listPath(), answer);
        else if (behaviour == 1)
            server().setBehaviour(listPath(), StandinBehaviour{0, true, 0, false});
        AppsServices::getInstance()->apps.value()->featureList =
            std::optional(QStringList{u"ecommerce_demo"_s});
        EcommerceView shop;
        // Checked before the event loop has run, so no answer has been handled yet. The text is
        // cleared on success, refusal and a dropped connection alike, which makes its emptiness
        // the signal that loading is over.
        QCOMPARE(shop.reminder->text(), tr_(u"pleasewait"_s));
        QVERIFY(waitUntil([&] { return shop.reminder->text().isEmpty(); }));
        QStringList shown;
        for (int i = 0; i < shop.categoryCount(); ++i)
            shown << shop.categoryRow(i)->header->text();
        QCOMPARE(shown, categories);
        QCOMPARE(shop.productCategoryList().size(), categories.size());
        QCOMPARE(server().lastRequestTo(listPath()).fields.value(u"addParam"_s),
                 u"type_ecommerce=com.quorvane.kavro.pelma"_s);
    }

    void withoutTheFeature()
    {
        AppsServices::getInstance()->apps.value()->featureList = std::optional(QStringList{});
        EcommerceView shop;
        // Gives a request time to arrive; checked straight after construction, the list would be
        // empty even if one had been sent.
        QTest::qWait(50);
        QVERIFY(server().requests().isEmpty());
        QCOMPARE(shop.categoryCount(), 0);
        shop.loadDefaultFromFile();
        QCOMPARE(shop.categoryCount(), 3);
    }

    // A category row's products follow its data; their rows exist only while it is selected.
    void categoryRow()
    {
        ItemEcommerceCategoryRenderer row;
        // Data given to a closed row updates the header and the product list but builds no
        // widgets; selecting the row builds them from what was stored.
        row.setData(O("{'category_name':'Audio','product_list':[{'product_name':'A'},"
                      "{'product_name':'B'}]}"));
        QCOMPARE(row.header->text(), u"Audio"_s);
        QCOMPARE(row.products().size(), 2);
        QVERIFY(!row.prodList);
        QCOMPARE(row.productCount(), 0);
        row.setSelected(true);
        QVERIFY(row.prodList);
        QCOMPARE(namesOf(row), (QStringList{u"A"_s, u"B"_s}));
        // Index 1 is chosen first because the next data holds a single product: replacing the data
        // has to reset the choice to -1, or it would point past the end.
        row.setSelectedProduct(1);
        row.setData(O("{'category_name':'Audio','product_list':[{'product_name':'C'}]}"));
        QCOMPARE(namesOf(row), QStringList{u"C"_s});
        QCOMPARE(row.selectedProduct(), -1);
        row.setData(QJsonObject()); // an empty item changes nothing
        QCOMPARE(namesOf(row), QStringList{u"C"_s});
        row.setData(O("{'category_name':'Video'}"));
        QCOMPARE(row.productCount(), 0);
        QCOMPARE(row.header->text(), u"Video"_s);
        row.setSelected(false);
        QVERIFY(!row.prodList);
    }

    // One category open at a time, chosen by a tap on its header, which turns red.
    void oneCategoryOpen()
    {
        auto shop = shopFromStandin();
        QVERIFY(shop);
        ItemEcommerceCategoryRenderer* audio = shop->categoryRow(0);
        ItemEcommerceCategoryRenderer* tv = shop->categoryRow(1);
        // Pending events are handled first so that layout and style changes are in place. The
        // sample lies 6 pixels in from the header's top right corner, mapped to the shop because
        // the shop is what gets grabbed.
        const auto headerColour = [&](ItemEcommerceCategoryRenderer* row) {
            QCoreApplication::processEvents();
            const QPoint at = row->header->mapTo(shop.get(), QPoint(row->header->width() - 6, 6));
            return shop->grab().toImage().pixelColor(at);
        };
        const QColor closed = headerColour(audio);
        QTest::mouseClick(audio->header, Qt::LeftButton);
        QVERIFY(audio->isSelected());
        QCOMPARE(shop->products().size(), 3);
        const QColor open = headerColour(audio);
        // Compares the two colours instead of naming one. From a closed 60,60,60 an open 110,60,60
        // passes, since 110 > 100 and green has not risen; 120,120,120 fails on green, so merely
        // getting lighter is not enough.
        QVERIFY2(open.red() > closed.red() + 40 && open.green() <= closed.green(),
                 qPrintable(open.name() + u" over "_s + closed.name()));
        QTest::mouseClick(tv->header, Qt::LeftButton);
        QCOMPARE(shop->selectedCategory(), 1);
        QVERIFY(tv->prodList);
        QVERIFY(!audio->prodList);
        QCOMPARE(headerColour(audio), closed);
        QCOMPARE(namesOf(*tv), (QStringList{u"Streaming stick"_s, u"Wall mount"_s}));
    }

    void productRows()
    {
        auto shop = shopFromStandin();
        QVERIFY(shop);
        shop->chooseCategory(0);
        ItemEcommerceCategoryRenderer* audio = shop->openCategory();
        ItemEcommerceProductRenderer* phones = audio->productRow(0);
        QVERIFY(!phones->detailsGroup());
        QCOMPARE(phones->lblPrice->text(), u"Disc 10% IDR 1.250.000"_s);

        // The picture comes straight from its address: no authorization, no cached copy.
        QTest::mouseClick(phones->lblName, Qt::LeftButton);
        QCOMPARE(shop->openProduct(), phones);
        QVERIFY(phones->thumbnail->isVisibleTo(phones));
        QVERIFY(waitUntil([&] { return !server().requestsTo(u"/media/thumbnail"_s).isEmpty(); }));
        const StandinRequest picture = server().lastRequestTo(u"/media/thumbnail"_s);
        QCOMPARE(picture.query.queryItemValue(u"id"_s), u"shop-headphones.jpg"_s);
        QVERIFY(picture.header("authorization").isEmpty());
        // A request seen by the server does not mean the picture is decoded and shown, so the
        // label's pixmap is polled.
        QVERIFY(waitUntil([&] {
            // The picture's red ear cup, not the grey placeholder.
            const QColor c = phones->thumbnail->pixmap().toImage().pixelColor(48, 75);
            return c.red() > 180 && c.green() < 130;
        }));
        QVERIFY(QDir(ImageUtil::cacheFolder()).isEmpty());
        QCoreApplication::processEvents();
        // The description has to start at or below the picture's lower edge, its top plus the
        // fixed height; the event pass above lets the layout settle first.
        QVERIFY(topIn(phones->lblDescr, phones) >=
                topIn(phones->thumbnail, phones) + ItemEcommerceProductRenderer::THUMBNAIL_HEIGHT);

        // Another product closes the first; without a picture its description takes the room.
        ItemEcommerceProductRenderer* cable = audio->productRow(2);
        QTest::mouseClick(cable->lblName, Qt::LeftButton);
        QVERIFY(!phones->detailsGroup());
        QVERIFY(cable->isSelected());
        QCoreApplication::processEvents();
        QVERIFY(!cable->thumbnail->isVisibleTo(cable));
        // With the picture hidden, the description sits at the group's top plus the layout margin:
        // a group at 40 with a margin of 8 puts it at 48, with no gap left for a picture.
        QCOMPARE(topIn(cable->lblDescr, cable),
                 topIn(cable->detailsGroup(), cable) +
                     cable->detailsGroup()->layout()->contentsMargins().top());
        QVERIFY(cable->btnBuy->isVisibleTo(cable));
        QCOMPARE(server().requestsTo(u"/media/thumbnail"_s).size(), 1);

        // Buy opens the purchase dialog with the product's name and price text.
        shop->chooseProduct(0);
        QVERIFY(phones->btnBuy->isVisibleTo(phones));
        phones->btnBuy->click();
        const QList<PaymentDialog*> dialogs = root.findChildren<PaymentDialog*>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->txtItem, u"Wireless headphones"_s);
        QCOMPARE(dialogs.first()->txtPrice, u"Disc 10% IDR 1.250.000"_s);
        QVERIFY(dialogs.first()->isOpen());
        QCOMPARE(dialogs.first()->currentState, PaymentDialog::paymentState);
        // Deleted directly, which takes it out of root's children at once; the search at the end
        // of this test expects to find none.
        delete dialogs.first();

        // Cancel closes the product and leaves its category open.
        phones->btnCancel->click();
        QCoreApplication::processEvents();
        QVERIFY(!phones->detailsGroup());
        QVERIFY(!phones->btnBuy);
        QVERIFY(!shop->openProduct());
        QVERIFY(shop->chosenProduct().isEmpty());
        QCOMPARE(shop->openCategory(), audio);
        QVERIFY(audio->prodList && audio->prodList->isVisibleTo(shop.get()));

        // No price: no Buy, and nothing to buy.
        shop->chooseCategory(1);
        shop->chooseProduct(1);
        ItemEcommerceProductRenderer* mount = shop->openProduct();
        QCOMPARE(mount->lblName->text(), u"Wall mount"_s);
        QVERIFY(!mount->lblPrice->isVisibleTo(mount));
        QVERIFY(!mount->btnBuy->isVisibleTo(mount));
        QVERIFY(mount->btnCancel->isVisibleTo(mount));
        // Called directly because the button is hidden, so buy() itself has to refuse a product
        // without a price.
        shop->buy();
        QVERIFY(root.findChildren<PaymentDialog*>().isEmpty());
    }

    void pictureAddresses()
    {
        // An address counts when its scheme is http or https in any letter case and it names a
        // host. A path alone, another scheme, or http with an empty host is turned down.
        const struct
        {
            const char* address;
            bool fetched;
        } cases[] = {
            {"http://127.0.0.1:8080/media/thumbnail?id=a.jpg", true},
            {"https://media.example.com/a.jpg", true},
            {"HTTPS://media.example.com/a.jpg", true},
            {"file:///etc/hostname", false},
            {"ftp://media.example.com/a.jpg", false},
            {"/media/thumbnail?id=a.jpg", false},
            {"http:///a.jpg", false},
            {"@Embed('assets/apps48.png')", false},
        };
        for (const auto& c : cases)
            QVERIFY2(MediaAddress::isWeb(QString::fromLatin1(c.address)) ==
                         c.fetched,
                     c.address);
    }

    void priceTexts()
    {
        // A discount of 0, an empty one and a missing one give the same text, with no Disc part;
        // 10 puts Disc 10% before the currency.
        const struct
        {
            const char* product;
            QString price;
        } prices[] = {
            {"{'discount':'10','currency':'IDR','price':'1.000'}", u"Disc 10% IDR 1.000"_s},
            {"{'discount':'0','currency':'IDR','price':'1.000'}", u"IDR 1.000"_s},
            {"{'discount':'','currency':'USD','price':'5'}", u"USD 5"_s},
            {"{'currency':'USD','price':'5'}", u"USD 5"_s},
        };
        for (const auto& p : prices)
            QCOMPARE(EcommerceView::priceText(O(p.product)), p.price);
    }

    void review()
    {
        const ReviewShot shot(u"shop"_s);
        if (!shot.enabled())
            QSKIP("PELMATV_TEST_OUTPUT is not set");
        QVERIFY(shot.prepare());
        // Has to be declared before the shop: locals are destroyed in reverse order, so the shop
        // goes first and leaves its parent. The other way round the backdrop would delete its
        // child and the unique_ptr would delete it again.
        ReviewBackdrop backdrop;
        backdrop.resize(1280, 720);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        auto shop = shopFromStandin();
        QVERIFY(shop);
        // A change of parent hides a widget, hence the second show() below. At 800 with a width of
        // 480 the shop ends at the backdrop's right edge, 1280, as it does later at 950 with 330.
        shop->setParent(&backdrop);
        shop->setGeometry(800, 0, 480, 720);
        shop->show();
        shot.save(&backdrop, u"categories"_s);
        shop->chooseCategory(0);
        shot.save(&backdrop, u"category-open"_s);
        shop->chooseProduct(0);
        QVERIFY(waitUntil([&] {
            const QColor c = shop->openProduct()->thumbnail->pixmap().toImage().pixelColor(48, 75);
            return c.red() > 180;
        }));
        shot.save(&backdrop, u"product-open"_s);
        // At the width of the menu's panel.
        shop->setGeometry(950, 0, 330, 720);
        shot.save(&backdrop, u"product-open-narrow"_s);
        shop->setGeometry(800, 0, 480, 720);
        shop->chooseCategory(1);
        shop->chooseProduct(1);
        shot.save(&backdrop, u"product-no-price"_s);
    }
};

QTEST_MAIN(TestShop)
#include "tst_Shop.moc"
