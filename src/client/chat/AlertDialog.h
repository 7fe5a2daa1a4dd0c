#pragma once

#include "client/views/PopUpContainer.h"

#include <QProperty>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;

namespace chat {

// The chat's alert pop-up: a message with a close control, or a yes/no question. It raises
// no events of its own: the answer is the commit flag of its close (yes: true, no: false).
// Unlike the shell's alert it belongs to the chat panel, which opens and closes it.
class AlertDialog : public PopUpContainer
{
    Q_OBJECT
public:
    explicit AlertDialog(QWidget* parent = nullptr);

    QProperty<QString> message;

    // Absent: no yes control. The empty text stores the caption of key "yes".
    std::optional<QString> positiveBtnText() const { return m_positive; }
    void setPositiveBtnText(const std::optional<QString>& text);
    // The no control is always there. The empty text stores the caption of key "no".
    std::optional<QString> negativeBtnText() const { return m_negative; }
    void setNegativeBtnText(const std::optional<QString>& text);

    // The stored font size when the dialog was made (its texts keep it).
    int fontSize() const { return m_fontSize; }

    // Takes the owner's whole size, then opens over it.
    void open(QWidget* owner, bool modal = false);

    QLabel* alert_message;
    QPushButton* btnYes;
    QPushButton* btnNo;

Q_SIGNALS:
    // The name of a property whose value changed.
    void propertyChange(const QString& name);

private:
    void showYes();

    std::optional<QString> m_positive;
    std::optional<QString> m_negative;
    int m_fontSize = 0;
    QPropertyNotifier m_messageNotifier;
};

} // namespace chat
