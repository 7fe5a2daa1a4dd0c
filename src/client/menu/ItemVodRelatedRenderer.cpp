/*
 * Sizes related items from their pop-up's width and hands their play actions to that pop-up.
 */
#include "client/menu/ItemVodRelatedRenderer.h"

#include "client/menu/PopupRelatedContent.h"

ItemVodRelatedRenderer::ItemVodRelatedRenderer(PopupRelatedContent* popup, QObject* parent)
    : ItemMenuFullscreenVodRenderer(parent), m_popup(popup)
{
    placeholderForNone = true;
}

void ItemVodRelatedRenderer::takeWidthOf(int popupWidth)
{
    // A width of 803 gives 200, and a negative width counts as 0.
    const int side = qMax(0, popupWidth) / 4;
    thumbnailWidth = side;
    thumbnailHeight = side;
}

void ItemVodRelatedRenderer::activate(int index, const RecordList<Product>& strip, bool pip)
{
    if (pip)
        m_popup->playRelatedPip(strip.value(index));
    else
        m_popup->playRelated(strip.value(index));
}
