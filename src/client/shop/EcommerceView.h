#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/services/OwnRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class ItemEcommerceCategoryRenderer;
class ItemEcommerceProductRenderer;
class QScrollArea;
class QVBoxLayout;
class ReminderView;

// The demonstration shop: categories of products from the service, or from the catalogue
// shipped with the client when the service has none. A chosen category opens its products
// below its header; a chosen product shows its details, and Buy starts a purchase.
class EcommerceView : public PanelFrame
{
    Q_OBJECT
public:
    // Requests the catalogue when the edition has the shop.
    explicit EcommerceView(QWidget* parent = nullptr);

    void requestData();
    void loadDefaultFromFile(const QString& path = QStringLiteral(":/data/product_list.txt"));

    QJsonArray productCategoryList() const { return m_categories; }
    // The chosen category's products.
    QJsonArray products() const;
    QJsonObject chosenProduct() const;
    // Opens the category (closing the one open before) and the product of the open category.
    void chooseCategory(int row);
    void chooseProduct(int row);

    int categoryCount() const { return int(m_rows.size()); }
    ItemEcommerceCategoryRenderer* categoryRow(int row) const { return m_rows.value(row); }
    int selectedCategory() const { return m_selected; }
    ItemEcommerceCategoryRenderer* openCategory() const { return m_rows.value(m_selected); }
    ItemEcommerceProductRenderer* openProduct() const;

    // The purchase dialog's price text of a product.
    static QString priceText(const QJsonObject& product);
    // Opens the purchase dialog for the chosen product, or for the given one.
    void buy();
    void buy(const QJsonObject& product);
    // Closes the chosen product; its category stays open.
    void cancel();

    QScrollArea* categoryList;
    ReminderView* reminder;

private:
    void setCategories(const QJsonArray& categories);
    void notice(const QString& text, int timeOut);
    void bringIntoView(QWidget* row);

    QJsonArray m_categories;
    QList<ItemEcommerceCategoryRenderer*> m_rows;
    QVBoxLayout* m_rowsLayout;
    int m_selected = -1;
    OwnRequest m_request{this};
};
