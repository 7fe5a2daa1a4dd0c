#pragma once

#include "foundation/event/EventDispatcher.h"
#include "foundation/model/Channel.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class AntrianView;
class DataGridView;
class FIDSView;
class FormRegistrasiView;
class InboxView;
class InfoPentingZPTCView;
class KartuView;
class LaporView;
class MyFlightView;
class QRCodeScanner;
class SWFLoaderView;

// The host of information channels, game movies and the QR reader in the player area. Each
// view is one state of the host, created on its first entry and kept for the run.
class CustomPlayerView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString defaultState = QStringLiteral("default");
    static inline const QString fidsState = QStringLiteral("fidsState");
    static inline const QString myFlightState = QStringLiteral("myFlightState");
    static inline const QString infoPentingState = QStringLiteral("infoPentingState");
    static inline const QString laporState = QStringLiteral("laporState");
    static inline const QString datagridState = QStringLiteral("datagridState");
    static inline const QString kartuState = QStringLiteral("kartuState");
    static inline const QString formState = QStringLiteral("formState");
    static inline const QString inboxState = QStringLiteral("inboxState");
    static inline const QString gamesState = QStringLiteral("gamesState");
    static inline const QString qrCodeState = QStringLiteral("qrCodeState");
    static inline const QString antrianState = QStringLiteral("antrianState");

    static constexpr int CHANNEL_PROGRAM_TYPE_ID = 5;
    static constexpr int CHANNEL_FIDS_TYPE_ID = 12;
    static constexpr int CHANNEL_INFO_TYPE_ID = 13;
    static constexpr int CHANNEL_LAPOR_TYPE_ID = 14;
    static constexpr int CHANNEL_TABLE_TYPE_ID = 15;
    static constexpr int CHANNEL_KARTU_TYPE_ID = 16;
    static constexpr int CHANNEL_FORM_TYPE_ID = 17;
    static constexpr int CHANNEL_ANTRIAN_TYPE_ID = 19;

    explicit CustomPlayerView(QWidget* parent = nullptr);

    QString currentState() const { return m_state; }
    // Enters a state (the empty text is "default"), creating its view on first entry; the
    // game movie stops whenever "gamesState" is left.
    void setCurrentState(const QString& state);

    // Shows the host with the view of the channel's type and loads it with the channel's
    // addparam as it stands.
    void playCustom(ChannelPtr channel);
    // Hides the host and returns to "default".
    void stop();
    // Shows the host with the QR reader.
    void playQrCode();

    ChannelPtr channel() const { return m_channel; }
    // The view of the current state; none in "default".
    QWidget* currentView() const;

    QPointer<FIDSView> fidsView;
    QPointer<MyFlightView> myFlightInfo;
    QPointer<InfoPentingZPTCView> infoPentingView;
    QPointer<LaporView> laporView;
    QPointer<DataGridView> datagridView;
    QPointer<KartuView> kartuView;
    QPointer<FormRegistrasiView> formRegistrasi;
    QPointer<InboxView> inboxView;
    QPointer<SWFLoaderView> swfLoaderView;
    QPointer<QRCodeScanner> myQrCodeView;
    QPointer<AntrianView> antrianView;

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* viewOf(const QString& state);
    QWidget* createView(const QString& state);
    void onQrRead(const Event& event);
    void onQrClosed(const Event& event);

    QString m_state = defaultState;
    ChannelPtr m_channel;
    EventDispatcher::Handle m_qrRead = 0;
    EventDispatcher::Handle m_qrClosed = 0;
};
