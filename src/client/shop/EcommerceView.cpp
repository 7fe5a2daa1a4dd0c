/*
 * Shows the shop's categories as a column of rows and keeps at most one of them open. requestData
 * asks the service and falls back to loadDefaultFromFile, and both feed setCategories, which
 * rebuilds the rows. m_selected is an index into m_rows, with -1 for none, and openCategory,
 * openProduct and chosenProduct all follow from it. The chosen product itself is kept by the open
 * category row, so product calls are passed on to that row. Purchases from a row's signal and from
 * buy() meet in the overload that takes a product.
 */
#include "client/shop/EcommerceView.h"

#include "client/shop/ItemEcommerceCategoryRenderer.h"
#include "client/shop/ItemEcommerceProductRenderer.h"
#include "client/views/DialogParts.h"
#include "client/account/PaymentDialog.h"
#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/util/HttpUtil.h"

#include <QBoxLayout>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

EcommerceView::EcommerceView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"shop"_s));
    auto* rows = new QWidget;
    rows->setObjectName(u"categoryRows"_s);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // The stretch stays last and takes the spare height, so that a few rows sit at the top;
    // setCategories inserts its rows before it.
    m_rowsLayout->addStretch(1);
    categoryList = DialogParts::scroller(rows, this, QWIDGETSIZE_MAX);
    categoryList->setObjectName(u"categoryList"_s);
    reminder = new ReminderView(this);
    // The notice line takes room only while it says something: the shop is often shown in
    // the menu's narrow panel.
    reminder->hide();
    connect(reminder, &ReminderView::textChanged, this,
            [this](const QString& text) { reminder->setVisible(!text.isEmpty()); });
    content()->addWidget(categoryList, 1);
    content()->addWidget(reminder);
    fillHeight();

    const AppsPtr apps = AppsServices::getInstance()->apps;
    // The feature list is optional: with no apps object or no list, nothing is requested and the
    // shop stays empty.
    const std::optional<QStringList> features = apps ? apps->featureList.value() : std::nullopt;
    if (features && features->contains(u"ecommerce_demo"_s))
        requestData();
}

void EcommerceView::notice(const QString& text, int timeOut)
{
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

void EcommerceView::requestData()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    auto* service = m_request.start<ProductServices>(
        ProductServices::TABLE_DATA_COMPLETED,
        [this](ProductServices&, const Event& e) {
            notice(QString(), ReminderView::INDETERMINATE);
            const auto* carried = dynamic_cast<const HttpUtilEvent*>(&e);
            // An event of another type, or data that is not an array, ends as an empty list and so
            // leads to the catalogue file.
            const QJsonValue data = carried ? carried->response[u"data"] : QJsonValue();
            QJsonArray categories;
            // Entries that are not objects or have no category_name are left out, so an answer
            // made up of such entries counts as empty too.
            for (const QJsonValue& v : data.toArray())
                if (v.isObject() && v.toObject().contains(u"category_name"))
                    categories.append(v);
            // Set even when empty: the former rows are then gone even if the file cannot be
            // opened.
            setCategories(categories);
            if (categories.isEmpty())
                loadDefaultFromFile();
        },
        [this]() {
            notice(QString(), ReminderView::INDETERMINATE);
            loadDefaultFromFile();
        });
    service->getTableData(
        {{u"addParam"_s,
          QString(u"type_ecommerce="_s + (apps ? apps->apps_id.toString() : QString()))}});
}

void EcommerceView::loadDefaultFromFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the present categories alone, while one that does not
    // decode to an array clears them.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonValue decoded = HttpUtil::responseJSON(file.readAll());
    setCategories(decoded.isArray() ? decoded.toArray() : QJsonArray());
}

void EcommerceView::setCategories(const QJsonArray& categories)
{
    m_categories = categories;
    // The rows are deleted at once, not later, so this must not run from a signal of one of them.
    // The index is reset first, as it would otherwise point into the old list.
    m_selected = -1;
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const QJsonValue& v : categories) {
        auto* row = new ItemEcommerceCategoryRenderer(categoryList->widget());
        row->setData(v.toObject());
        m_rowsLayout->insertWidget(int(m_rows.size()), row);
        row->show();
        m_rows.append(row);
        // The row's place is looked up at the time of the tap, not stored when connecting.
        connect(row, &ItemEcommerceCategoryRenderer::tapped, this,
                [this, row] { chooseCategory(int(m_rows.indexOf(row))); });
        connect(row, &ItemEcommerceCategoryRenderer::buyRequested, this,
                qOverload<const QJsonObject&>(&EcommerceView::buy));
        connect(row, &ItemEcommerceCategoryRenderer::productOpened, this,
                &EcommerceView::bringIntoView);
    }
}

QJsonArray EcommerceView::products() const
{
    const ItemEcommerceCategoryRenderer* open = openCategory();
    return open ? open->products() : QJsonArray();
}

ItemEcommerceProductRenderer* EcommerceView::openProduct() const
{
    const ItemEcommerceCategoryRenderer* open = openCategory();
    return open ? open->openProduct() : nullptr;
}

QJsonObject EcommerceView::chosenProduct() const
{
    const ItemEcommerceProductRenderer* product = openProduct();
    return product ? product->data() : QJsonObject();
}

void EcommerceView::chooseCategory(int row)
{
    // A tap on the category already open changes nothing, so it stays open until another is
    // chosen.
    if (row < 0 || row >= m_rows.size() || row == m_selected)
        return;
    // The former row has to be closed before m_selected changes, because openCategory goes by that
    // index.
    if (ItemEcommerceCategoryRenderer* before = openCategory())
        before->setSelected(false);
    m_selected = row;
    m_rows[row]->setSelected(true);
    bringIntoView(m_rows[row]);
}

void EcommerceView::chooseProduct(int row)
{
    // A negative row is ignored here; closing the product is left to cancel. A row past the end is
    // passed on, and the category row takes it as no selection.
    if (ItemEcommerceCategoryRenderer* open = openCategory(); open && row >= 0)
        open->setSelectedProduct(row);
}

// Serves category rows and the product rows inside them, since mapTo works for a widget at any
// depth below the list. The row is the timer's context, so a row deleted before the timer fires
// cancels the call.
void EcommerceView::bringIntoView(QWidget* row)
{
    // Once the opened row is laid out, so the scroller's range includes it. A row taller than
    // the view shows its top.
    QTimer::singleShot(0, row, [this, row] {
        const int top = row->mapTo(categoryList->widget(), QPoint(0, 0)).y();
        if (row->height() <= categoryList->viewport()->height())
            categoryList->ensureWidgetVisible(row, 0, 0);
        else
            categoryList->verticalScrollBar()->setValue(top);
        // The list scrolls up and down only.
        categoryList->horizontalScrollBar()->setValue(0);
    });
}

QString EcommerceView::priceText(const QJsonObject& product)
{
    return ItemEcommerceProductRenderer::priceText(product);
}

void EcommerceView::buy()
{
    // With nothing chosen this passes an empty object, which the other overload turns away.
    buy(chosenProduct());
}

void EcommerceView::buy(const QJsonObject& product)
{
    // A product without a price text opens no dialog.
    if (product.isEmpty() || ItemEcommerceProductRenderer::text(product, u"price").isEmpty())
        return;
    auto* dialog = new PaymentDialog(PopUpContainer::rootContainer());
    dialog->txtItem = ItemEcommerceProductRenderer::text(product, u"product_name");
    dialog->txtPrice = priceText(product);
    dialog->open(PopUpContainer::rootContainer(), false);
}

void EcommerceView::cancel()
{
    if (ItemEcommerceCategoryRenderer* open = openCategory())
        open->setSelectedProduct(-1);
}
