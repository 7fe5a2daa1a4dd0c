#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

// The look of a search input: a filled background (bgFill) inside a rounded border
// (borderStroke), holding the text (textDisplay) and, in the two prompt states, the hint
// (promptDisplay). At least 200 wide.
class TextInputSearchSkin : public QObject
{
    Q_OBJECT
public:
    static constexpr int MIN_WIDTH = 200;

    // The skin is owned by its host.
    explicit TextInputSearchSkin(QLineEdit* host);

    // Same states as TextInputSkin.
    static QString state(const QLineEdit* host);

private:
    QPointer<QLineEdit> m_host;
};
