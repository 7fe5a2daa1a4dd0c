#pragma once

#include "client/shop/ShopRow.h"

#include <QImage>
#include <QJsonObject>

class QLabel;
class QPushButton;

// One product of a shop category: its name and price. While selected the row is
// highlighted and shows its details below them: the picture when it has one, the
// description, Buy when it has a price, and Cancel. The details exist only while the row is
// selected.
class ItemEcommerceProductRenderer : public ShopRow
{
    Q_OBJECT
public:
    static constexpr int THUMBNAIL_WIDTH = 160;
    static constexpr int THUMBNAIL_HEIGHT = 120;

    explicit ItemEcommerceProductRenderer(QWidget* parent = nullptr);

    QJsonObject data() const { return m_data; }
    void setData(const QJsonObject& product);
    bool isSelected() const { return m_details != nullptr; }
    void setSelected(bool selected);

    // A text of the product; "" for a missing key.
    static QString text(const QJsonObject& product, QStringView key);
    // The purchase's price text: "Disc <discount>% " when there is a discount, then the
    // currency, a blank and the price.
    static QString priceText(const QJsonObject& product);

    QLabel* lblName;
    QLabel* lblPrice;
    // The details group and its parts; null while the row is not selected.
    QWidget* detailsGroup() const { return m_details; }
    QLabel* thumbnail = nullptr;
    QLabel* lblDescr = nullptr;
    QPushButton* btnBuy = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    void buyClicked();
    void cancelClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openDetails();
    void closeDetails();
    void showPicture();

    QJsonObject m_data;
    QWidget* m_details = nullptr;
    QString m_pictureUrl; // the address m_picture came from
    QImage m_picture;
};
