#pragma once

#include "foundation/event/EventDispatcher.h"
#include "client/views/PopUpContainer.h"

#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

// The client's message pop-up: `message` with either the close button or the yes/no pair.
// Yes dispatches AlertDialogEvent::onPositiveClicked and no onNegativeClicked, each
// before the dialog closes with commit; the close button closes with commit and
// dispatches nothing.
class AlertDialog : public PopUpContainer, public EventDispatcher
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)

public:
    explicit AlertDialog(QWidget* parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    // Labels of the pair; none or empty shows the text of "yes" / "no".
    void setPositiveButton(const QString& label);
    void setNegativeButton(const QString& label);

    // Shows the close button (with its place in the layout) when true, else the pair.
    void setCloseButtonVisible(bool visible);

    QLabel* alert_message() const { return m_label; }
    QPushButton* btnClose() const { return m_btnClose; }
    QWidget* YesNoFrame() const { return m_yesNo; }
    QPushButton* btnYes() const { return m_btnYes; }
    QPushButton* btnNo() const { return m_btnNo; }

Q_SIGNALS:
    void messageChanged(const QString& message);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitMessage();
    void answer(const QString& type);

    QString m_message;
    QScrollArea* m_scroll;
    int m_messageMax = 420;
    QLabel* m_label;
    QPushButton* m_btnClose;
    QWidget* m_yesNo;
    QPushButton* m_btnYes;
    QPushButton* m_btnNo;
};
