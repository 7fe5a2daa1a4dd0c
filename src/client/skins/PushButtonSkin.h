#pragma once

#include "client/components/IconButton.h"
#include "client/skins/HostedButtonSkin.h"

#include <QString>

// The look shared by the control bar's push buttons: a background shape (a rounded
// rectangle, or an ellipse) filled with a gradient, under a content group of the look's
// icon, the host's own icon (iconDisplay) and its label (labelDisplay). The state sets the
// opacity of the gradient's base stop and of the content group.
class PushButtonSkin : public HostedButtonSkin
{
    Q_OBJECT
public:
    static constexpr qreal UP_BASE_OPACITY = 0.9;
    static constexpr qreal CORNER_RADIUS = 8;

    ~PushButtonSkin() override;

    // "up", "over", "down" or "disabled"; "disabled" until a host sets a state.
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    static QString stateOf(const QAbstractButton* host);

    qreal baseStopOpacity() const;
    qreal contentOpacity() const;
    bool elliptic() const { return m_ellipse; }
    IconButton::Icon icon() const { return m_icon; }

protected:
    PushButtonSkin(IconButton::Icon icon, bool ellipse, QAbstractButton* host);
    void setIcon(IconButton::Icon icon) { m_icon = icon; }
    // The base stop's opacity in "up" (looks that leave "up" as drawn use 1).
    void setUpBaseOpacity(qreal opacity) { m_upOpacity = opacity; }
    void takeHostState() override { setCurrentState(stateOf(m_host)); }
    void paint() override;

private:
    IconButton::Icon m_icon;
    bool m_ellipse;
    qreal m_upOpacity = UP_BASE_OPACITY;
    QString m_state = QStringLiteral("disabled");
};
