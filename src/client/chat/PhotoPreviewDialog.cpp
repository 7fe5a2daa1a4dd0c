/*
 * Builds a pop-up that shows a photo's encoded bytes as a scaled picture above a cancel and a send
 * button. The constructor does all the work: it decodes the bytes, fills the label with the
 * picture or a notice, and ties each button to a close result. The bytes are kept unchanged beside
 * the scaled copy, so data() returns the photo at its original size.
 */
#include "client/chat/PhotoPreviewDialog.h"

#include "client/views/DialogParts.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace chat {

namespace {
// The picture's largest size in the box; smaller boxes (a phone's) still hold it.
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 300;
}

PhotoPreviewDialog::PhotoPreviewDialog(const QByteArray& data, QWidget* parent)
    : PopUpContainer(parent), m_data(data)
{
    setObjectName(QStringLiteral("photoPreviewDialog"));
    setBoxWidth(640);
    picture = new QLabel(box());
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAlignment(Qt::AlignCenter);
    // Keeps the area equally tall for a flat picture or the notice.
    picture->setMinimumHeight(PictureHeight);
    const QImage image = QImage::fromData(data);
    if (image.isNull()) {
        picture->setTextFormat(Qt::PlainText);
        picture->setText(DialogParts::tr(QStringLiteral("unabletoopencamera")));
    } else {
        // Fits the picture into 400 x 300 with its proportions kept: 1600 x 800 becomes 400 x 200,
        // and a small 100 x 100 grows to 300 x 300.
        picture->setPixmap(QPixmap::fromImage(image.scaled(PictureWidth, PictureHeight,
                                                           Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation)));
    }
    boxLayout()->addWidget(picture, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnCancel = DialogParts::button(QStringLiteral("cancel"), box());
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnSend = DialogParts::button(QStringLiteral("send"), box());
    btnSend->setObjectName(QStringLiteral("btnSend"));
    // Bytes that did not decode can only be cancelled.
    btnSend->setEnabled(!image.isNull());
    row->addWidget(btnCancel);
    row->addWidget(btnSend);
    row->addStretch(1);
    boxLayout()->addLayout(row);
    connect(btnSend, &QPushButton::clicked, this, [this] { close(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(false); });
}

} // namespace chat
