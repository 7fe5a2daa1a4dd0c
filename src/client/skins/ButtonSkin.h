#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;

// Draws a plain button: a frame rectangle, a state fill whose opacity follows the
// button's state, and the label (labelDisplay). At least 150 x 30.
class ButtonSkin : public QObject
{
    Q_OBJECT
public:
    static constexpr int MIN_WIDTH = 150;
    static constexpr int MIN_HEIGHT = 30;

    // The skin is owned by its host.
    explicit ButtonSkin(QAbstractButton* host);

    // "disabled", "down", "over" or "up".
    static QString state(const QAbstractButton* host);
    // Opacity of the state fill: 0.3 disabled, 0.6 down and over, 1 up.
    static qreal fillOpacity(const QString& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    QPointer<QAbstractButton> m_host;
};
