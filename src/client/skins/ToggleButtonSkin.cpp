/*
 * Draws a checkable button as a stack of named layers. The state is one string, a base state with
 * "AndSelected" added when the button is checked, and groups() splits it into the sets that decide
 * which strokes show and how strong the look is. setCurrentState creates the strokes a state needs
 * and asks for a repaint; paint then updates the radii, asks layers() for the stack and draws it
 * from back to front.
 */
#include "client/skins/ToggleButtonSkin.h"

#include "client/skins/ButtonSkin.h"
#include "client/skins/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const QString kUp = QStringLiteral("up");
const QString kOver = QStringLiteral("over");
const QString kDown = QStringLiteral("down");
const QString kDisabled = QStringLiteral("disabled");
// A suffix, so that groups() can cut it off by length to get the base state back.
const QString kSelected = QStringLiteral("AndSelected");
// In the order of m_rects: the first four lie below the strokes, and the border, at index 4, above
// them.
const char* const kRectNames[5] = {"shadow", "fill", "lowlight", "highlight", "border"};
} // namespace

ToggleButtonSkin::ToggleButtonSkin(IconButton::Icon icon, QAbstractButton* host) : m_icon(icon)
{
    // Raises the host's minimum size where it is too small and keeps a larger one.
    if (host)
        host->setMinimumSize(qMax(host->minimumWidth(), MIN_SIZE),
                             qMax(host->minimumHeight(), MIN_SIZE));
    setHostComponent(host);
    initializationComplete();
}

ToggleButtonSkin::~ToggleButtonSkin() = default;

void ToggleButtonSkin::initializationComplete()
{
    m_tinted = true;
}

QString ToggleButtonSkin::stateOf(const QAbstractButton* host)
{
    const QString s = ButtonSkin::state(host);
    // A checked button whose base state is "over" becomes "overAndSelected".
    return host->isChecked() ? s + kSelected : s;
}

QStringList ToggleButtonSkin::groups(const QString& state)
{
    // For "disabledAndSelected" the base is "disabled", which gives selectedStates,
    // selectedUpStates and disabledStates. Plain "up" belongs to no group and gives an empty list.
    QStringList g;
    const bool selected = state.endsWith(kSelected);
    const QString base = selected ? state.chopped(kSelected.size()) : state;
    if (selected)
        g << QStringLiteral("selectedStates");
    if (selected && (base == kUp || base == kDisabled))
        g << QStringLiteral("selectedUpStates");
    if (base == kOver)
        g << QStringLiteral("overStates");
    if (base == kDown)
        g << QStringLiteral("downStates");
    if (base == kDisabled)
        g << QStringLiteral("disabledStates");
    return g;
}

bool ToggleButtonSkin::strokeShown(const QString& name) const
{
    // "up" shows the light stroke, "down" the two dark ones, and "upAndSelected" all three. The
    // second dark stroke has no test of its own and follows hldownstroke1.
    const QStringList g = groups(m_state);
    if (name == QLatin1String("highlightStroke"))
        return !g.contains(QStringLiteral("downStates"));
    return g.contains(QStringLiteral("downStates")) || g.contains(QStringLiteral("selectedStates"));
}

void ToggleButtonSkin::setCurrentState(const QString& state)
{
    // Set first, because strokeShown reads it.
    m_state = state;
    // Strokes are made the first time a state shows them and then kept; later states merely leave
    // them out of layers(). The two dark ones are made together, so testing the first covers both.
    if (strokeShown(QStringLiteral("highlightStroke")) && !m_highlightStroke)
        m_highlightStroke.emplace();
    if (strokeShown(QStringLiteral("hldownstroke1")) && !m_hldownstroke1) {
        m_hldownstroke1.emplace();
        m_hldownstroke2.emplace();
    }
    if (m_host)
        m_host->update();
}

qreal ToggleButtonSkin::baseStopOpacity() const
{
    // Compares the whole string, so "upAndSelected" does not match and takes 0.7.
    if (m_state == kUp)
        return UP_BASE_OPACITY;
    if (m_state == kDisabled)
        return 0.3;
    return 0.7;
}

qreal ToggleButtonSkin::lookOpacity() const
{
    // Applies to the whole drawing and multiplies the other opacities: in "disabled" the fill's
    // top stop ends at 0.3 times 0.5, or 0.15. Testing the group also covers the selected form.
    return groups(m_state).contains(QStringLiteral("disabledStates")) ? 0.5 : 1.0;
}

QList<ToggleButtonSkin::Layer> ToggleButtonSkin::layers() const
{
    // The order of the list is the order of painting. "up" gives eight layers and "down" nine, as
    // two dark strokes replace the light one. The label and icon have no corners, hence radius 0.
    QList<Layer> out;
    for (int i = 0; i < 4; ++i)
        out.append({QString::fromLatin1(kRectNames[i]), m_rects[i].radius});
    if (m_highlightStroke && strokeShown(QStringLiteral("highlightStroke")))
        out.append({QStringLiteral("highlightStroke"), m_highlightStroke->radius});
    if (m_hldownstroke1 && strokeShown(QStringLiteral("hldownstroke1"))) {
        out.append({QStringLiteral("hldownstroke1"), m_hldownstroke1->radius});
        out.append({QStringLiteral("hldownstroke2"), m_hldownstroke2->radius});
    }
    out.append({QStringLiteral("border"), m_rects[4].radius});
    out.append({QStringLiteral("labelDisplay"), 0});
    out.append({QStringLiteral("icon"), 0});
    return out;
}

void ToggleButtonSkin::layoutContents()
{
    const QVariant style = m_host ? m_host->property("cornerRadius") : QVariant();
    // Without a cornerRadius property on the host, the radius in use stays.
    if (style.isValid() && style.toDouble() != m_cornerRadius) {
        m_cornerRadius = style.toDouble();
        for (Rect& r : m_rects)
            r.radius = m_cornerRadius;
    }
    // Done on every call, even if the radius is unchanged, because a stroke may have been created
    // since the last one.
    for (std::optional<Rect>* s : {&m_highlightStroke, &m_hldownstroke1, &m_hldownstroke2})
        if (*s)
            (*s)->radius = m_cornerRadius;
}

void ToggleButtonSkin::paint()
{
    QAbstractButton* b = m_host;
    // Must run before layers(), which copies the radii.
    layoutContents();
    QPainter p(b);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(lookOpacity());
    const QVariant baseStyle = b->property("baseColor");
    const QColor base = baseStyle.isValid() ? baseStyle.value<QColor>() : Theme::surfaceRaised();
    // The extra pixel at the bottom leaves room for the shadow, drawn 1.5 lower: in a 40 by 40
    // button the body ends at 38 and the shadow at 39.5.
    const QRectF r = QRectF(b->rect()).adjusted(1, 1, -1, -2);
    auto rounded = [](const QRectF& rect, qreal radius) {
        QPainterPath path;
        path.addRoundedRect(rect, radius, radius);
        return path;
    };
    const bool selected = m_state.endsWith(kSelected);

    for (const Layer& layer : layers()) {
        const qreal rad = layer.radius;
        if (layer.name == QLatin1String("shadow")) {
            p.fillPath(rounded(r.translated(0, 1.5), rad), QColor(0, 0, 0, 110));
        } else if (layer.name == QLatin1String("fill")) {
            // Selected, both ends are darker than the base, which makes the button look pressed
            // in; otherwise the top is lighter. The state's opacity goes to the top stop alone.
            QColor top = selected ? base.darker(130) : base.lighter(135);
            top.setAlphaF(baseStopOpacity());
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, top);
            g.setColorAt(1, selected ? base.darker(160) : base);
            p.fillPath(rounded(r, rad), g);
        } else if (layer.name == QLatin1String("lowlight")) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            // With the first stop at the middle, the upper half stays clear and the shade grows
            // towards the bottom.
            g.setColorAt(0.5, QColor(0, 0, 0, 0));
            g.setColorAt(1, QColor(0, 0, 0, 50));
            p.fillPath(rounded(r, rad), g);
        } else if (layer.name == QLatin1String("highlight")) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor(255, 255, 255, selected ? 10 : 40));
            g.setColorAt(0.5, QColor(255, 255, 255, 0));
            p.fillPath(rounded(r, rad), g);
        } else if (layer.name == QLatin1String("highlightStroke")) {
            p.setPen(QPen(QColor(255, 255, 255, 60), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), rad, rad);
        } else if (layer.name == QLatin1String("hldownstroke1")) {
            p.setPen(QPen(QColor(0, 0, 0, 120), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), rad, rad);
        } else if (layer.name == QLatin1String("hldownstroke2")) {
            p.setPen(QPen(QColor(0, 0, 0, 60), 1));
            p.setBrush(Qt::NoBrush);
            // One pixel further in than the first dark stroke and fainter, so the two together
            // fade inwards.
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), rad, rad);
        } else if (layer.name == QLatin1String("border")) {
            p.setPen(QPen(selected ? Theme::accent() : Theme::border(), selected ? 2 : 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, rad, rad);
        } else if (layer.name == QLatin1String("labelDisplay")) {
            if (!b->text().isEmpty()) {
                p.setPen(Theme::text());
                p.setFont(b->font());
                p.drawText(r.adjusted(4, 0, -4, -2), Qt::AlignHCenter | Qt::AlignBottom, b->text());
            }
        } else {
            // Fits the icon to the shorter side: a 40 by 40 button leaves a body of 38 by 37, so
            // the icon is 28.86 square and centred.
            const qreal side = qMin(r.width(), r.height()) * 0.78;
            const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
            QColor ink = selected ? Theme::accent().lighter(150) : Theme::text();
            // Focus overrides the accent tint of a selected button.
            if (b->hasFocus())
                ink = Theme::text();
            IconButton::paintIcon(p, m_icon, box, ink);
        }
    }
}
