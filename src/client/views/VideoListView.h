#pragma once

#include "client/components/PanelFrame.h"

#include <QVariantMap>

// The content list: product lists and search results, minimised or maximised.
class VideoListView : public PanelFrame
{
    Q_OBJECT
public:
    explicit VideoListView(QWidget* parent = nullptr);

    // Loads a product list (a given "content_list" with "content_total" first).
    void getProductList(const QVariantMap& fields);
    void setMinimize();
    void setMaximize();
    // Which of the two layouts was applied last.
    bool isFullscrren() const { return m_fullscreen; }

    QString searchKey;
    QWidget* backContainer;

private:
    bool m_fullscreen = false;
};
