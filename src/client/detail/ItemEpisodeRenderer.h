#pragma once

#include "client/menu/ItemMenuFullscreenVodRenderer.h"

#include <functional>

// A row of the content pane's episode and related lists (one design for both): the picture
// at 200 x 200 with the title and description; the selected row's play and
// picture-in-picture hand the row's place in its list to the pane.
class ItemEpisodeRenderer : public ItemMenuFullscreenVodRenderer
{
    Q_OBJECT
public:
    using Play = std::function<void(int playListIdx, bool pip)>;
    ItemEpisodeRenderer(Play play, QObject* parent = nullptr)
        : ItemMenuFullscreenVodRenderer(parent), m_play(std::move(play))
    {
        placeholderForNone = true;
    }

protected:
    void activate(int index, const RecordList<Product>&, bool pip) override { m_play(index, pip); }

private:
    Play m_play;
};
