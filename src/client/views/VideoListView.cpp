/*
 * Builds a panel that starts hidden and records whether the minimised or maximised mode was set
 * last.
 */
#include "client/views/VideoListView.h"

#include <QBoxLayout>

VideoListView::VideoListView(QWidget* parent) : PanelFrame(parent)
{
    backContainer = new QWidget(this);
    content()->addWidget(backContainer);
    // The stretch takes the spare height, keeping the container at the top.
    content()->addStretch(1);
    hide();
}

void VideoListView::getProductList(const QVariantMap&) {}

void VideoListView::setMinimize()
{
    m_fullscreen = false;
}

void VideoListView::setMaximize()
{
    m_fullscreen = true;
}
