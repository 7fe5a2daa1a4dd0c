// The picture-in-picture player: its play request, its buttons and where the sound goes.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/StreamItem.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/ChannelServices.h"

#include <QLabel>

// Starts, swaps, enlarges and closes the small player, and keeps the sound on one of the two
// players. playPip sends radio and galleries straight to their own methods, and other channels
// through a stream request held in m_pipStream. pipSwitch and pipFullscreen copy what the small
// player holds before changing it, then hand the copy to play. pipClose drops the pending request
// as well, and gives the sound back to the main player.
void MainController::playPip(ChannelPtr channel, ProgramPtr program, int playListIdx,
                             double seekTime)
{
    if (!channel)
        return;
    const int type = channel->channel_type_id.value();
    if (type == ChannelServices::CHANNEL_RADIO_TYPE_ID) {
        playPipRadio(channel);
        return;
    }
    if (type == ChannelServices::CHANNEL_GALLERY_TYPE_ID) {
        playPipGallery(playListIdx, channel->product_list.value(),
                       program ? program->program_id.value().toString() : QString(),
                       channel->alias.value(), channel->channel_descr.value(),
                       channel->addparam.value());
        return;
    }
    StreamItem* item =
        newStreamRequest(m_pipStream, {channel, program, playListIdx, seekTime}, true);
    // The listener needs its own handle to remove itself, but the handle exists only once
    // addEventListener returns. The shared pointer lets the lambda see the value filled in
    // afterwards, so "connecting" is set up once per request.
    auto handle = std::make_shared<Handle>();
    *handle = item->addEventListener(
        StreamItem::getStreamProcessing,
        [this, item, handle](const Event&) {
            item->removeEventListener(*handle);
            PipView* pip = instance->pipComponent;
            pip->show();
            pip->alertFrame->show();
            pip->alertMessage->setText(
                LanguageManager::instance().getTranslation(QStringLiteral("connecting")));
            pip->alertBtn->hide();
        },
        this);
    // Asked for last, so the listener is in place before processing can be reported.
    item->getStream();
}

void MainController::switchSoundToMainPlayer()
{
    instance->pipComponent->volume(0);
    instance->mainPlayer->volume(1);
}

void MainController::switchSoundToPipPlayer()
{
    instance->pipComponent->volume(1);
    instance->mainPlayer->volume(0);
}

void MainController::switchPlayerSound()
{
    // The small player's mute flag alone decides the direction: muted means it gets the sound,
    // otherwise the main player does.
    if (instance->pipComponent->isMuted)
        switchSoundToPipPlayer();
    else
        switchSoundToMainPlayer();
}

void MainController::pipSwitch()
{
    PipView* pip = instance->pipComponent;
    PlayerView* main = instance->mainPlayer;
    // Copied first, because playPip and pipClose below change what the small player holds.
    const ChannelPtr pipChannel = pip->channel();
    const ProgramPtr pipProgram = pip->program;
    const int pipIdx = pip->playListIdx;
    const double pipPos = pip->seekTime;
    const QString barState = instance->playerControl->currentState();
    if (!pipChannel) {
        pipClose();
        return;
    }
    // Galleries are recognised by mode, since the bar shows radioState for them too. A stopped
    // main player has nothing to hand over, so the small player closes.
    if (barState == PlayerControl::liveState || barState == PlayerControl::vodState ||
        main->mode == PlayerView::MODE_PHOTO_GALLERY) {
        playPip(main->channel(), main->program, main->playListIdx, main->seekTime);
    } else if (main->mode == PlayerView::MODE_RADIO) {
        playPipRadio(main->channel());
    } else {
        pipClose();
    }
    // Comes after the hand-over, which still has to read the main player's old channel and
    // position.
    play(pipChannel, pipProgram, pipIdx, pipPos);
}

void MainController::pipFullscreen()
{
    PipView* pip = instance->pipComponent;
    const ChannelPtr channel = pip->channel();
    const ProgramPtr program = pip->program;
    const int idx = pip->playListIdx;
    const double pos = pip->seekTime;
    // Closing first also moves the sound to the main player before playback starts there.
    pipClose();
    if (channel)
        play(channel, program, idx, pos);
}

void MainController::pipClose()
{
    dropStreamRequest(m_pipStream);
    instance->pipComponent->stop();
    instance->pipComponent->hide();
    switchSoundToMainPlayer();
}

void MainController::pipVolume()
{
    switchPlayerSound();
}
