#pragma once

#include "client/views/PopUpContainer.h"

#include <QByteArray>

class QLabel;
class QPushButton;

namespace chat {

// A photo the camera took, shown before it goes: send closes with commit, cancel without.
// A picture that does not decode shows its notice in place of the picture.
class PhotoPreviewDialog : public PopUpContainer
{
    Q_OBJECT
public:
    explicit PhotoPreviewDialog(const QByteArray& data, QWidget* parent = nullptr);

    QByteArray data() const { return m_data; }

    QLabel* picture;
    QPushButton* btnSend;
    QPushButton* btnCancel;

private:
    QByteArray m_data;
};

} // namespace chat
