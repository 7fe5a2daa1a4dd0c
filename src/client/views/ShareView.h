#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Product.h"

// The share-target list for an item.
class ShareView : public PanelFrame
{
    Q_OBJECT
public:
    explicit ShareView(QWidget* parent = nullptr) : PanelFrame(parent) { hide(); }

    ProductPtr product;
    QString customer_id;
    // Loads the share targets.
    void getShareList() {}
};
