#pragma once

#include "client/info/InfoView.h"

class InfoRequest;
class QLabel;
class QPushButton;
class TextBox;
class TextBoxArea;

// The member card: the pictures of its two sides and its QR code, and the holder's data in
// a pop-up to view it or to register.
class KartuView : public InfoView
{
    Q_OBJECT
public:
    // Packaged pictures, named as the thumbnail loader names its placeholders.
    static inline const QString FRONT_PLACEHOLDER = QStringLiteral("kavro/assets/kartu_depan.jpg");
    static inline const QString BACK_PLACEHOLDER =
        QStringLiteral("kavro/assets/kartu_belakang.jpg");
    static inline const QString QR_PLACEHOLDER = QStringLiteral("kavro/assets/qrcode_kartu.png");

    explicit KartuView(QWidget* parent = nullptr);

    void getDataKartu(const QString& addParam);

    // Which side the large picture shows.
    void showFront();
    void showBack();
    void openQrCode();
    void openRegister();
    void sendRegister();

    QLabel* imgDepan;
    QLabel* imgBelakang;
    QLabel* thumbnailDepan;
    QLabel* thumbnailBelakang;
    QLabel* imgQRCode;
    QPushButton* btQRCode;
    QPushButton* btRegister;
    QPushButton* btBluetooth;
    QPushButton* btNFC;
    QWidget* popUpQRCode;
    QWidget* popUpRegister;
    QPushButton* btCloseQRCode;
    QPushButton* btSendReguister;
    QPushButton* btCloseRegister;
    TextBox* txtName;
    TextBox* txtTTL;
    TextBox* txtNIK;
    TextBoxArea* txtAlamat;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onAnswer(const QJsonValue& answer);
    void placePopUps();

    InfoRequest* m_request;
};
