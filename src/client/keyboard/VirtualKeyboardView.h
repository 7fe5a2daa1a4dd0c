#pragma once

#include "foundation/event/EventDispatcher.h"

#include <QProperty>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLineEdit;
class VirtualKeyboardPanel;

// The on-screen keyboard that lies in the root container's layout, hidden until the host
// shows it for a field. It edits a copy of the field's text and writes each change back.
// Events: "show" (SHOW) when it becomes visible, VirtualKeyboardEvent "onSend" from the
// send key, and PopUpEvent "close" (VirtualKeyboardEvent::onClosed) when it closes, with
// commit and {"text": ...} from the done key, without commit from closeDialog().
class VirtualKeyboardView : public QWidget, public EventDispatcher
{
    Q_OBJECT
    Q_PROPERTY(QString enterText READ enterText WRITE setEnterText)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt)
    Q_PROPERTY(bool displayAsPassword READ displayAsPassword WRITE setDisplayAsPassword)
    Q_PROPERTY(bool displaySendButton READ displaySendButton WRITE setDisplaySendButton)
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState)

public:
    static inline const QString SHOW = QStringLiteral("show");
    // Font size of the key labels, shared by every in-layout keyboard.
    static inline QProperty<int> fontSize{25};

    explicit VirtualKeyboardView(QWidget* parent = nullptr);

    VirtualKeyboardPanel* panel() const { return m_panel; }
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

    // Hides the keyboard and reports the close without commit; nothing when hidden.
    void closeDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void done();
    void creationComplete();

    VirtualKeyboardPanel* m_panel;
    QPropertyNotifier m_fontNotifier;
};
