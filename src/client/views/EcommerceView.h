#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/services/OwnRequest.h"

#include <QJsonArray>
#include <QJsonObject>

class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;
class ReminderView;

// The demonstration shop: categories of products from the service, or from the catalogue
// shipped with the client when the service has none; a chosen product shows its details,
// and Buy starts a purchase.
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
    void chooseCategory(int row);
    void chooseProduct(int row);

    // The purchase dialog's price text of a product.
    static QString priceText(const QJsonObject& product);
    // Opens the purchase dialog for the chosen product.
    void buy();
    // Closes the chosen product.
    void cancel();

    QListView* categoryList;
    QListView* prodList;
    QLabel* thumbnail;
    QLabel* details;
    QPushButton* btnBuy;
    QPushButton* btnCancel;
    ReminderView* reminder;

private:
    void setCategories(const QJsonArray& categories);
    void showProducts();
    void showProduct();
    void notice(const QString& text, int timeOut);

    QJsonArray m_categories;
    QStandardItemModel* m_categoryModel;
    QStandardItemModel* m_productModel;
    QWidget* m_detailsGroup;
    OwnRequest m_request{this};
};
