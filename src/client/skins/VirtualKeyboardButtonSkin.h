#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;

// Draws an on-screen keyboard key: a rounded rectangle with a vertical gradient under the
// key's label (labelDisplay) and icon (iconDisplay). The state changes the gradient's
// first stop and the label's opacity; a checked key is "...AndSelected".
class VirtualKeyboardButtonSkin : public QObject
{
    Q_OBJECT
public:
    static constexpr int MIN_WIDTH = 80;
    static constexpr int MIN_HEIGHT = 60;

    // The skin is owned by its host.
    explicit VirtualKeyboardButtonSkin(QAbstractButton* host);

    // "up", "over", "down", "disabled", each with "AndSelected" when the key is checked.
    static QString state(const QAbstractButton* host);

    struct Look
    {
        QColor firstStop;
        qreal labelAlpha = 1.0;
    };
    // The first gradient stop and label opacity of a state.
    static Look look(const QString& state);

    // Keys drawn in the accent (done, send) instead of the plain key colour.
    void setAccent(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    QPointer<QAbstractButton> m_host;
    bool m_accent = false;
};
