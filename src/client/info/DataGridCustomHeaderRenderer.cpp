/*
 * Paints a horizontal table header with normal, hovered and pressed looks. The mouse handlers
 * record the section under the pointer in m_hovered and m_down and ask for a repaint;
 * paintSection() then gets the look from sectionState(). Each handler also calls the base class,
 * which keeps QHeaderView's own clicking and resizing.
 */
#include "client/info/DataGridCustomHeaderRenderer.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

DataGridCustomHeaderRenderer::DataGridCustomHeaderRenderer(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setMouseTracking(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setMinimumSectionSize(21);
}

void DataGridCustomHeaderRenderer::setFontSize(int pixels)
{
    m_fontSize = pixels;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
    updateGeometries();
    viewport()->update();
}

QString DataGridCustomHeaderRenderer::sectionState(int logicalIndex) const
{
    // Pressed wins over hovered. Both fields hold -1 for none, which no painted section matches.
    if (logicalIndex == m_down)
        return QStringLiteral("down");
    if (logicalIndex == m_hovered)
        return QStringLiteral("hovered");
    return QStringLiteral("normal");
}

void DataGridCustomHeaderRenderer::paintSection(QPainter* p, const QRect& r, int logicalIndex) const
{
    // The painter is shared between sections, so pen and font are put back at the end.
    p->save();
    const QString state = sectionState(logicalIndex);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (state == QLatin1String("down")) {
        g.setColorAt(0, QColor(255, 255, 255, 0));
        g.setColorAt(1, QColor(255, 255, 255, 128));
    } else {
        // Hovering adds 30 to each channel: the top goes from 58 to 88, the bottom from 34 to 64.
        const int lift = state == QLatin1String("hovered") ? 30 : 0;
        g.setColorAt(0, QColor(0x3a + lift, 0x3a + lift, 0x3a + lift));
        g.setColorAt(1, QColor(0x22 + lift, 0x22 + lift, 0x22 + lift));
    }
    p->fillRect(r, g);
    p->setPen(QColor(0x33, 0x33, 0x33));
    p->drawLine(r.topRight(), r.bottomRight());
    QFont f = font();
    f.setPixelSize(m_fontSize);
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::white);
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // The text keeps 6 pixels free on both sides, and the shortening uses the same width: a
    // section of 100 pixels leaves 88.
    p->drawText(r.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width() - 12));
    p->restore();
}

QSize DataGridCustomHeaderRenderer::sectionSizeFromContents(int logicalIndex) const
{
    // The height is at least twice the font size, so 15 pixels give 30.
    return QHeaderView::sectionSizeFromContents(logicalIndex).expandedTo(QSize(21, m_fontSize * 2));
}

void DataGridCustomHeaderRenderer::mousePressEvent(QMouseEvent* event)
{
    m_down = logicalIndexAt(event->position().toPoint());
    viewport()->update();
    QHeaderView::mousePressEvent(event);
}

void DataGridCustomHeaderRenderer::mouseReleaseEvent(QMouseEvent* event)
{
    m_down = -1;
    viewport()->update();
    QHeaderView::mouseReleaseEvent(event);
}

void DataGridCustomHeaderRenderer::mouseMoveEvent(QMouseEvent* event)
{
    const int hovered = logicalIndexAt(event->position().toPoint());
    // Many moves fall inside one section; only a change of section needs a repaint.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

void DataGridCustomHeaderRenderer::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer is outside, so the last section would stay lit.
    m_hovered = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}
