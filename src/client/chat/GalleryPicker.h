#pragma once

#include "client/chat/PicturePicker.h"

#include <QPointer>

class QFileDialog;
class QWidget;

namespace chat {

// The desktop's picture browser: a file dialog for one image file, whose bytes it reads.
class GalleryPicker : public PicturePicker
{
    Q_OBJECT
public:
    explicit GalleryPicker(QWidget* dialogParent, QObject* parent = nullptr);

    bool isSupported() const override { return true; }
    void launch() override;
    // Reads the chosen file and reports it (or why it does not read).
    void choose(const QString& file);

private:
    QPointer<QWidget> m_dialogParent;
    QPointer<QFileDialog> m_dialog;
};

} // namespace chat
