#pragma once

#include "client/components/IconButton.h"
#include "client/skins/HostedButtonSkin.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

// The look shared by the control bar's panel toggles: a stack of rounded rectangles
// (shadow, fill, lowlight, highlight, the state strokes, border) under the host's label
// and its icon. The state decides which strokes are on the stack, the opacity of the
// base gradient stop and the opacity of the whole look; a selected toggle reads as held.
class ToggleButtonSkin : public HostedButtonSkin
{
    Q_OBJECT
public:
    static constexpr int MIN_SIZE = 21;
    static constexpr qreal UP_BASE_OPACITY = 0.85;

    struct Layer
    {
        QString name;
        qreal radius = 0;
    };

    ~ToggleButtonSkin() override;

    // "up", "over", "down", "disabled" and the four "...AndSelected" states.
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    // The groups a state belongs to ("overStates", "selectedStates" ...).
    static QStringList groups(const QString& state);
    // The state the host is in.
    static QString stateOf(const QAbstractButton* host);

    qreal baseStopOpacity() const;
    qreal lookOpacity() const;
    // The layers on the stack, bottom to top, the label and the icon last.
    QList<Layer> layers() const;
    // What tinting leaves out, and whether tinting is on (from the end of initialisation).
    static QStringList colorizeExclusions() { return {QStringLiteral("labelDisplay")}; }
    bool tinted() const { return m_tinted; }

    // The radius last given to the rectangles.
    qreal cornerRadius() const { return m_cornerRadius; }
    // The layout pass: takes the host's "cornerRadius" style (a dynamic property) when it
    // changed and hands the radius to the rectangles and the strokes that exist.
    void layoutContents() override;

    IconButton::Icon icon() const { return m_icon; }

protected:
    explicit ToggleButtonSkin(IconButton::Icon icon, QAbstractButton* host);
    void takeHostState() override { setCurrentState(stateOf(m_host)); }
    void paint() override;

private:
    struct Rect
    {
        // Not a default member initializer: clang then cannot construct it in an optional
        // member of the class that encloses it.
        Rect() : radius(2) {}
        qreal radius;
    };
    void initializationComplete();
    bool strokeShown(const QString& name) const;

    IconButton::Icon m_icon;
    QString m_state = QStringLiteral("up");
    bool m_tinted = false;
    qreal m_cornerRadius = 2;
    // shadow, fill, lowlight, highlight, border
    Rect m_rects[5];
    // Made the first time a state shows them.
    std::optional<Rect> m_highlightStroke;
    std::optional<Rect> m_hldownstroke1;
    std::optional<Rect> m_hldownstroke2;
};
