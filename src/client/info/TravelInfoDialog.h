#pragma once

#include "client/views/PopUpContainer.h"

#include <optional>

class QLabel;
class QPushButton;
class TextBox;

// The start-up dialogs that ask a traveller for a number and a booking code: the input
// group with the next button, and the skip button in every state. The values stay in the
// dialog; nothing is sent or stored. Closing shows the control bar again.
class TravelInfoDialog : public PopUpContainer
{
    Q_OBJECT
public:
    static inline const QString inputState = QStringLiteral("inputState");
    static inline const QString resultState = QStringLiteral("resultState");

    QString currentState() const { return m_state; }

    QString buttonSkipTitle() const { return m_skipTitle; }
    void setButtonSkipTitle(const QString& title);
    std::optional<QString> bookingReff;

    QWidget* infoContainer;
    QWidget* inputContainer;
    QLabel* message;
    TextBox* numberBox;
    TextBox* txtKode;
    QPushButton* btnNext;
    QPushButton* btnSkip;

    // The next button: the number must be typed.
    virtual void next() = 0;
    // Closes with commit true.
    void done();
    // Closes with commit false.
    void skip();

protected:
    TravelInfoDialog(const QString& numberPrompt, QWidget* parent);
    virtual void setCurrentState(const QString& state);
    // The number box's text, or the alert and none when it is empty.
    std::optional<QString> typedNumber(const QString& alert);
    void openDialog();
    void closing(bool commit) override;
    TextBox* inputBox(const QString& name, const QString& prompt, QWidget* parent);

private:
    QString m_state = inputState;
    QString m_skipTitle;
};
