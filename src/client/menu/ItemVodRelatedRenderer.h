#pragma once

#include "client/menu/ItemMenuFullscreenVodRenderer.h"

class PopupRelatedContent;

// An item of the related-content pop-up: its picture a quarter of the pop-up's width square,
// its title and description; the selected item's play and picture-in-picture go to the pop-up.
class ItemVodRelatedRenderer : public ItemMenuFullscreenVodRenderer
{
    Q_OBJECT
public:
    ItemVodRelatedRenderer(PopupRelatedContent* popup, QObject* parent = nullptr);

    // The picture size for a pop-up of that width: a quarter of it, cut to a whole number.
    void takeWidthOf(int popupWidth);

protected:
    void activate(int index, const RecordList<Product>& strip, bool pip) override;

private:
    PopupRelatedContent* m_popup;
};
