/*
 * Lets the user choose one image file in a file dialog, reads it, and reports the outcome by
 * signal: picked with the bytes, failed with a reason, or cancelled.
 */
#include "client/chat/GalleryPicker.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace chat {

namespace {
// A photo above this is refused before it is read (the server takes far less).
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
}

GalleryPicker::GalleryPicker(QWidget* dialogParent, QObject* parent)
    : PicturePicker(parent), m_dialogParent(dialogParent)
{
}

void GalleryPicker::launch()
{
    // The dialog deletes itself on closing, which resets the QPointer, so a set pointer means one
    // is still open and is brought forward instead of doubled.
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    m_dialog = new QFileDialog(m_dialogParent, QString(), QDir::homePath(),
                               QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"));
    m_dialog->setFileMode(QFileDialog::ExistingFile);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QFileDialog::fileSelected, this, &GalleryPicker::choose);
    connect(m_dialog, &QFileDialog::rejected, this, &PicturePicker::cancelled);
    m_dialog->open();
}

void GalleryPicker::choose(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        Q_EMIT failed(f.errorString());
        return;
    }
    // The size is tested before readAll() so an oversized file never fills memory; exactly
    // 67108864 bytes still passes.
    if (f.size() > MaxPictureBytes) {
        Q_EMIT failed(QStringLiteral("the picture is too large"));
        return;
    }
    const QByteArray data = f.readAll();
    if (data.isEmpty()) {
        Q_EMIT failed(QStringLiteral("the picture is empty"));
        return;
    }
    Q_EMIT picked(data);
}

} // namespace chat
