/*
 * Tracks which special content has the player area by a state name, shows or hides the widget, and
 * takes the control bar away for games and the QR reader.
 */
#include "client/views/CustomPlayerView.h"

#include "client/core/MainView.h"

namespace {
// A game movie and the QR reader take the player area without the control bar.
void hideControlBar()
{
    if (MainView* view = MainView::existing())
        view->setControlBarShown(false);
}
} // namespace

CustomPlayerView::CustomPlayerView(QWidget* parent) : QWidget(parent)
{
    hide();
}

void CustomPlayerView::setCurrentState(const QString& state)
{
    m_state = state.isEmpty() ? defaultState : state;
}

void CustomPlayerView::playCustom(ChannelPtr channel)
{
    m_channel = std::move(channel);
    // A null channel or one of another type still shows the host, but leaves the state and the
    // control bar as they are.
    if (m_channel && m_channel->channel_type_id.value() == 5) {
        setCurrentState(gamesState);
        hideControlBar();
    }
    show();
}

void CustomPlayerView::stop()
{
    hide();
    setCurrentState(defaultState);
}

void CustomPlayerView::playQrCode()
{
    show();
    setCurrentState(qrCodeState);
    hideControlBar();
}
