#pragma once

#include <QObject>

class QSoundEffect;

// The container's short click. The sound device is opened on the first play only.
class ClickSound : public QObject
{
    Q_OBJECT
public:
    static constexpr double ON_VOLUME = 0.05;

    explicit ClickSound(QObject* parent = nullptr);

    double volume() const { return m_volume; }
    void setVolume(double volume);
    void play();

private:
    QSoundEffect* m_effect = nullptr;
    double m_volume;
};
