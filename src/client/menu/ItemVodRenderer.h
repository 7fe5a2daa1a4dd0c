#pragma once

#include "client/menu/ItemMenuFullscreenVodRenderer.h"

class VideoListView;

// An item of the product list: its picture at 200 x 200 and its title; the selected item
// offers play and picture-in-picture, which the list carries out.
class ItemVodRenderer : public ItemMenuFullscreenVodRenderer
{
    Q_OBJECT
public:
    ItemVodRenderer(VideoListView* list, QObject* parent = nullptr)
        : ItemMenuFullscreenVodRenderer(parent), m_list(list)
    {
        placeholderForNone = true;
    }

protected:
    void activate(int index, const RecordList<Product>& strip, bool pip) override;

private:
    VideoListView* m_list;
};
