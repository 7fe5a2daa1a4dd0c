#pragma once

#include "client/components/PanelFrame.h"

#include <QJsonArray>

class QListView;
class QStandardItemModel;

// The customer's cart: the demonstration purchases shipped with the client, read once.
class MyCartView : public PanelFrame
{
    Q_OBJECT
public:
    explicit MyCartView(QWidget* parent = nullptr);

    // Appends the items of a shipped cart file (a JSON array); anything else adds nothing.
    void loadDefaultFromFile(const QString& path = QStringLiteral(":/data/mycart_list.txt"));
    QJsonArray productList() const { return m_items; }

    QListView* list;

private:
    QJsonArray m_items;
    QStandardItemModel* m_model;
};
