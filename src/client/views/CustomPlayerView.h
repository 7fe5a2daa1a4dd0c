#pragma once

#include "foundation/model/Channel.h"

#include <QWidget>

// The host of information channels, game movies and the QR reader in the player area.
class CustomPlayerView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString defaultState = QStringLiteral("default");
    static inline const QString qrCodeState = QStringLiteral("qrCodeState");
    static inline const QString myFlightState = QStringLiteral("myFlightState");
    static inline const QString gamesState = QStringLiteral("gamesState");

    explicit CustomPlayerView(QWidget* parent = nullptr);

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);

    // Shows the host with the view of the channel's type.
    void playCustom(ChannelPtr channel);
    // Hides the host and returns to "default".
    void stop();
    // Shows the host with the QR reader.
    void playQrCode();

    ChannelPtr channel() const { return m_channel; }

private:
    QString m_state = defaultState;
    ChannelPtr m_channel;
};
