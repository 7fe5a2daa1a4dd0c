#pragma once

#include "foundation/event/EventDispatcher.h"
#include "client/views/PopUpContainer.h"

#include <QString>

class QAbstractButton;
class QLineEdit;
class VirtualKeyboardPanel;

// The on-screen keyboard as a pop-up over the whole root container, for fields inside
// dialogs. The keys take the lower 40 %; a tap on the backdrop above closes it without
// commit. Events: PopUpEvent "open" when it opens, VirtualKeyboardEvent "onSend" from the
// send key, PopUpEvent "close" (VirtualKeyboardEvent::onClosed) when it closes, with
// commit and {"text": ...} from the done key.
class VirtualKeyboardGbl : public PopUpContainer, public EventDispatcher
{
    Q_OBJECT
    Q_PROPERTY(QString enterText READ enterText WRITE setEnterText)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt)
    Q_PROPERTY(bool displayAsPassword READ displayAsPassword WRITE setDisplayAsPassword)
    Q_PROPERTY(bool displaySendButton READ displaySendButton WRITE setDisplaySendButton)
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState)

public:
    static constexpr int KEY_AREA_PERCENT = 40;

    explicit VirtualKeyboardGbl(QWidget* parent = nullptr);

    VirtualKeyboardPanel* panel() const { return m_panel; }
    QWidget* backdrop() const { return m_backdrop; }
    QLineEdit* textInput() const;
    QWidget* keyboarContainer() const;
    QAbstractButton* btSend() const;

    void setInputTarget(QObject* target);
    QObject* textInputTarget() const;

    QString enterText() const;
    void setEnterText(const QString& text);
    QString prompt() const;
    void setPrompt(const QString& prompt);
    bool displayAsPassword() const;
    void setDisplayAsPassword(bool on);
    bool displaySendButton() const;
    void setDisplaySendButton(bool on);
    int maxChars() const;
    int buttonWidth() const;
    int buttonHeight() const;
    QString currentState() const;
    void setCurrentState(const QString& page);

    // Closes the pop-up without commit; nothing when it is not open.
    void closeDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void creationComplete();
    void fitKeyArea();

    QWidget* m_backdrop;
    VirtualKeyboardPanel* m_panel;
};
