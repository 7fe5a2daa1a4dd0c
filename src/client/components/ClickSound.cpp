/*
 * Plays a click at a volume taken once from the user's preference and changeable later; the sound
 * effect is created by the first audible play.
 */
#include "client/components/ClickSound.h"

#include "foundation/user/UserActivity.h"

#include <QSoundEffect>

ClickSound::ClickSound(QObject* parent)
    : QObject(parent), m_volume(UserActivity::getInstance()->getAudioClickPref() ? ON_VOLUME : 0)
{
}

void ClickSound::setVolume(double volume)
{
    m_volume = volume;
    // Before the first play there is no effect yet; play then hands it the stored volume.
    if (m_effect)
        m_effect->setVolume(volume);
}

void ClickSound::play()
{
    // Muted, the sound is not even loaded.
    if (m_volume <= 0)
        return;
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        m_effect->setSource(QUrl(QStringLiteral("qrc:/sounds/click.wav")));
        m_effect->setVolume(m_volume);
    }
    m_effect->play();
}
