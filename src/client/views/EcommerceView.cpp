/*
 * Drives a shop panel in which a chosen category fills the product list and a chosen product fills
 * the details. Categories come from the server or from a local file, and both routes end in
 * setCategories(), which stores the JSON in m_categories. The selection signals lead to
 * showProducts() and showProduct(). The choice itself is not stored: products() and
 * chosenProduct() look it up from the selected rows, so row numbers must match the positions in
 * the JSON arrays.
 */
#include "client/views/EcommerceView.h"

#include "client/account/ItemTickRenderer.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/views/PaymentDialog.h"
#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/ImageUtil.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

QString textOf(const QJsonObject& o, QStringView key)
{
    return StringUtil::valueText(o.value(key));
}

QListView* rows(QStandardItemModel* model, QWidget* parent, const QString& name)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    // setModel() gives the view a new selection model, so it has to come before the constructor
    // connects to selectionModel().
    list->setModel(model);
    // The view does not take ownership of a delegate; the parent passed here does.
    list->setItemDelegate(new ItemTickRenderer(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Standard items are editable by default, so without this a double click would open an editor
    // on the row.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(
        u"QListView { background: transparent; } QListView::item:selected { background: "
        "rgba(255, 0, 0, 0.3); } QScrollBar:vertical { background: transparent; width: 10px; }"
        " QScrollBar::handle:vertical { background: %1; border-radius: 5px; min-height: 30px; }"
        " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"_s.arg(
            Theme::css(Theme::border())));
    return list;
}

} // namespace

EcommerceView::EcommerceView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"shop"_s));
    m_categoryModel = new QStandardItemModel(this);
    m_productModel = new QStandardItemModel(this);
    categoryList = rows(m_categoryModel, this, u"categoryList"_s);
    prodList = rows(m_productModel, this, u"prodList"_s);
    m_detailsGroup = new QWidget(this);
    auto* dl = new QVBoxLayout(m_detailsGroup);
    dl->setContentsMargins(0, 0, 0, 0);
    thumbnail = new QLabel(m_detailsGroup);
    thumbnail->setFixedHeight(160);
    thumbnail->setScaledContents(false);
    thumbnail->setAlignment(Qt::AlignCenter);
    details = DialogParts::textLabel(Theme::FONT_SMALL, m_detailsGroup);
    details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details->setStyleSheet(u"color: %1;"_s.arg(Theme::css(Theme::text())));
    btnBuy = DialogParts::button(u"buy"_s, m_detailsGroup);
    btnCancel = DialogParts::button(u"cancel"_s, m_detailsGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBuy);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    dl->addWidget(thumbnail);
    dl->addWidget(details);
    dl->addLayout(buttons);
    reminder = new ReminderView(this);
    categoryList->setMinimumHeight(100);
    prodList->setMinimumHeight(100);
    // The two lists share the spare height equally, while the details below take what they need.
    content()->addWidget(categoryList, 1);
    content()->addWidget(prodList, 1);
    content()->addWidget(m_detailsGroup, 0);
    content()->addWidget(reminder);
    fillHeight();
    prodList->hide();
    m_detailsGroup->hide();

    connect(categoryList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EcommerceView::showProducts);
    connect(prodList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EcommerceView::showProduct);
    connect(btnBuy, &QPushButton::clicked, this, &EcommerceView::buy);
    connect(btnCancel, &QPushButton::clicked, this, &EcommerceView::cancel);

    const AppsPtr apps = AppsServices::getInstance()->apps;
    // A missing apps object and a missing feature list both end up as no value, and then no
    // request is made.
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
    // Stays up while the request runs; both callbacks below replace it with an empty text.
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    auto* service = m_request.start<ProductServices>(
        ProductServices::TABLE_DATA_COMPLETED,
        [this](ProductServices&, const Event& e) {
            notice(QString(), ReminderView::INDETERMINATE);
            // An event of another type gives a null pointer here, then a null value and an empty
            // array, and so ends at the local file.
            const auto* carried = dynamic_cast<const HttpUtilEvent*>(&e);
            const QJsonValue data = carried ? carried->response[u"data"] : QJsonValue();
            // Entries without a "category_name" are dropped before storing: three entries, one of
            // them unnamed, give two rows and two stored categories.
            QJsonArray categories;
            for (const QJsonValue& v : data.toArray())
                if (v.isObject() && v.toObject().contains(u"category_name"))
                    categories.append(v);
            setCategories(categories);
            // The empty result has already cleared the lists, so they stay empty if the file
            // cannot be opened.
            if (categories.isEmpty())
                loadDefaultFromFile();
        },
        [this]() {
            notice(QString(), ReminderView::INDETERMINATE);
            // This route carries no reply and leaves the categories untouched until the file has
            // been read.
            loadDefaultFromFile();
        });
    // An id that reads 12 sends "type_ecommerce=12"; without an apps object nothing follows the
    // equals sign.
    service->getTableData(
        {{u"addParam"_s,
          QString(u"type_ecommerce="_s + (apps ? apps->apps_id.toString() : QString()))}});
}

void EcommerceView::loadDefaultFromFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the current categories alone, whereas a readable one
    // that holds no array clears them.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonValue decoded = HttpUtil::responseJSON(file.readAll());
    setCategories(decoded.isArray() ? decoded.toArray() : QJsonArray());
}

void EcommerceView::setCategories(const QJsonArray& categories)
{
    // Stored unfiltered and in order, one model row per entry, because products() uses the row as
    // an index into this array.
    m_categories = categories;
    m_categoryModel->clear();
    for (const QJsonValue& v : categories)
        m_categoryModel->appendRow(new QStandardItem(textOf(v.toObject(), u"category_name")));
    // Clearing the model drops the selection without a selectionChanged signal, so the product
    // list and the details have to be refreshed by hand.
    showProducts();
}

// Gives an empty array when no category is chosen, when the row lies beyond the stored categories
// or when "product_list" is missing or not an array. Callers need no checks of their own.
QJsonArray EcommerceView::products() const
{
    const QModelIndexList chosen = categoryList->selectionModel()->selectedRows();
    if (chosen.isEmpty() || chosen.first().row() >= m_categories.size())
        return {};
    const QJsonValue list = m_categories.at(chosen.first().row()).toObject().value(u"product_list");
    return list.isArray() ? list.toArray() : QJsonArray();
}

QJsonObject EcommerceView::chosenProduct() const
{
    // An empty object stands for "no product chosen", which is what showProduct() and buy() test
    // for.
    const QModelIndexList chosen = prodList->selectionModel()->selectedRows();
    const QJsonArray list = products();
    return chosen.isEmpty() || chosen.first().row() >= list.size()
               ? QJsonObject()
               : list.at(chosen.first().row()).toObject();
}

void EcommerceView::chooseCategory(int row)
{
    // A row out of range is ignored. A valid one also becomes the selection, so the panel reacts
    // as it does to a click.
    if (row >= 0 && row < m_categoryModel->rowCount())
        categoryList->setCurrentIndex(m_categoryModel->index(row, 0));
}

void EcommerceView::chooseProduct(int row)
{
    if (row >= 0 && row < m_productModel->rowCount())
        prodList->setCurrentIndex(m_productModel->index(row, 0));
}

void EcommerceView::showProducts()
{
    m_productModel->clear();
    const QJsonArray list = products();
    for (const QJsonValue& v : list) {
        const QJsonObject p = v.toObject();
        auto* item = new QStandardItem(textOf(p, u"product_name"));
        // A product without a price gets no second line, and for the same reason showProduct()
        // hides its buy button.
        if (!textOf(p, u"price").isEmpty())
            item->setData(priceText(p), ItemTickRenderer::SubTextRole);
        m_productModel->appendRow(item);
    }
    // Depends on the category being chosen, not on its contents, so a category without products
    // shows an empty list.
    prodList->setVisible(!categoryList->selectionModel()->selectedRows().isEmpty());
    // Resetting the product model sends no selection signal either; without this call the details
    // of the previous category's product would stay up.
    showProduct();
}

void EcommerceView::showProduct()
{
    const QJsonObject p = chosenProduct();
    m_detailsGroup->setVisible(!p.isEmpty());
    if (p.isEmpty())
        return;
    const QString picture = textOf(p, u"thumbnail");
    thumbnail->setVisible(!picture.isEmpty());
    // Removes the previous product's picture, which would otherwise remain until the callback sets
    // a new one, or for good if none arrives.
    thumbnail->clear();
    if (!picture.isEmpty())
        ImageUtil::setImageFromUrl(
            {thumbnail,
             [label = thumbnail](const ImageSource& s) {
                 const QImage image = s.toImage();
                 // The label does not scale its contents, so the picture is brought to the label's
                 // fixed height of 160: 320 x 640 becomes 80 x 160. A null image leaves the label
                 // empty.
                 label->setPixmap(image.isNull() ? QPixmap()
                                                 : QPixmap::fromImage(image.scaledToHeight(160)));
             }},
            picture);
    details->setText(textOf(p, u"product_name") + u'\n' + textOf(p, u"descr"));
    btnBuy->setVisible(!textOf(p, u"price").isEmpty());
}

QString EcommerceView::priceText(const QJsonObject& product)
{
    const QString discount = textOf(product, u"discount");
    const QString prefix =
        discount.toDouble() > 0 ? u"Disc "_s + discount + u"% "_s : QString();
    return prefix + textOf(product, u"currency") + u' ' + textOf(product, u"price");
}

void EcommerceView::buy()
{
    const QJsonObject p = chosenProduct();
    // Repeats the condition for showing the button, so a direct call without a priced product
    // opens no dialog.
    if (p.isEmpty() || textOf(p, u"price").isEmpty())
        return;
    auto* dialog = new PaymentDialog(PopUpContainer::rootContainer());
    // Name and price are filled in before open(), so the dialog has them by the time it is shown.
    dialog->txtItem = textOf(p, u"product_name");
    dialog->txtPrice = priceText(p);
    dialog->open(PopUpContainer::rootContainer(), false);
}

void EcommerceView::cancel()
{
    // The selection signal then runs showProduct(), which finds no product and hides the details.
    // The category stays chosen and its product list stays visible.
    prodList->clearSelection();
}
