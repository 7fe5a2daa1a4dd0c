#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The look of a text input (a line edit or a plain text area): the editable text
// (textDisplay) over an underline, with the hint (promptDisplay) shown only in the two
// prompt states, that is while the input is empty and has a hint.
class TextInputSkin : public QObject
{
    Q_OBJECT
public:
    // The skin is owned by its host.
    explicit TextInputSkin(QWidget* host);

    void setUnderline(bool on);
    bool underline() const { return m_underline; }

    // "disabledWithPrompt", "normalWithPrompt", "disabled" or "normal".
    static QString state(const QWidget* host);

private:
    void restyle();
    QPointer<QWidget> m_host;
    bool m_underline = true;
};
