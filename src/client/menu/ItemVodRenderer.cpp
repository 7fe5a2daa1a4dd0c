#include "client/views/ItemVodRenderer.h"

#include "client/views/VideoListView.h"

void ItemVodRenderer::activate(int, const RecordList<Product>&, bool pip)
{
    if (pip)
        m_list->playPip();
    else
        m_list->play();
}
