/*
 * Passes an item's play action to the list, ignoring index and strip.
 */
#include "client/menu/ItemVodRenderer.h"

#include "client/menu/VideoListView.h"

void ItemVodRenderer::activate(int, const RecordList<Product>&, bool pip)
{
    if (pip)
        m_list->playPip();
    else
        m_list->play();
}
