#pragma once

#include "client/views/PopUpContainer.h"

#include <QProperty>
#include <QString>

class BusyIndicator;
class QLabel;
class QPushButton;

namespace chat {

// The chat's progress pop-up, shown while a photo or a voice note is uploaded: a line of
// text beside a busy mark, on a see-through backdrop. Its close button only hides it; the
// upload goes on.
class ProgressDialog : public PopUpContainer
{
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    QProperty<QString> message;
    // The busy mark turns only while the progress is indeterminate.
    QProperty<bool> indeterminate{true};

    BusyIndicator* progressIndicator;
    QPushButton* btnClose;
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
    QPropertyNotifier m_messageNotifier;
    QPropertyNotifier m_indeterminateNotifier;
};

} // namespace chat
