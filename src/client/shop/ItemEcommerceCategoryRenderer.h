#pragma once

#include "client/shop/ShopRow.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class ItemEcommerceProductRenderer;
class QLabel;
class QVBoxLayout;

// One shop category: a header with its name and, while the row is selected, the list of its
// products below it, one of which may be open at a time. The products come from the item's
// "product_list", read anew on every data change.
class ItemEcommerceCategoryRenderer : public ShopRow
{
    Q_OBJECT
public:
    static constexpr int HEADER_HEIGHT = 64;

    explicit ItemEcommerceCategoryRenderer(QWidget* parent = nullptr);

    QJsonObject data() const { return m_data; }
    // An empty item changes nothing.
    void setData(const QJsonObject& category);
    QJsonArray products() const { return m_products; }

    bool isSelected() const { return prodList != nullptr; }
    void setSelected(bool selected);

    QLabel* header;
    // The product rows; exists only while the row is selected.
    QWidget* prodList = nullptr;
    int productCount() const { return int(m_rows.size()); }
    ItemEcommerceProductRenderer* productRow(int index) const { return m_rows.value(index); }

    // The open product (-1: none); opening one closes the other.
    int selectedProduct() const { return m_selected; }
    void setSelectedProduct(int index);
    ItemEcommerceProductRenderer* openProduct() const { return m_rows.value(m_selected); }

Q_SIGNALS:
    void buyRequested(const QJsonObject& product);
    // A product row opened; its details want to be in view.
    void productOpened(QWidget* row);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Only the header opens and closes the category.
    QRect tapArea() const override { return QRect(0, 0, width(), HEADER_HEIGHT); }

private:
    void buildRows();
    void dropRows();
    void showHeaderState();

    QJsonObject m_data;
    QJsonArray m_products;
    QList<ItemEcommerceProductRenderer*> m_rows;
    QVBoxLayout* m_layout;
    int m_selected = -1;
};
