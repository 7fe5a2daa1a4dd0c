/*
 * Assembles the table grid from its model, one cell delegate, a custom header and a step scroller,
 * and keeps the skin in one style struct. The style setters change that struct and run
 * applyStyle(), which copies it to the delegate and rebuilds the style sheet, so a colour set
 * directly on the delegate lasts only until the next style change. Clicks reported by the delegate
 * leave as events dispatched on the grid. Column widths come from a width the caller passes, not
 * from the grid's own.
 */
#include "client/info/InfoTableView.h"

#include "client/info/DataGridCustomHeaderRenderer.h"
#include "client/info/InfoCellDelegate.h"
#include "client/info/InfoStepScroller.h"
#include "client/info/InfoTableModel.h"
#include "foundation/event/DataGridCellClickedEvent.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>

namespace {
QString rgba(const QColor& c, qreal alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(int(alpha * 255));
}
} // namespace

InfoTableView::InfoTableView(QWidget* parent)
    : QTableView(parent), m_model(new InfoTableModel(this)), m_cells(new InfoCellDelegate(m_model, this))
{
    setObjectName(QStringLiteral("datagridControl"));
    setModel(m_model);
    setItemDelegate(m_cells);
    // setFontSize() casts the horizontal header to this class, so another header type must not be
    // installed without changing it.
    setHorizontalHeader(new DataGridCustomHeaderRenderer(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_cells->fontSize * 2 + 12);
    // The scroller counts in pixels; in per-item mode the scroll bar would count rows instead.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false); // the cells draw the grid
    // Without tracking, move events arrive only while a mouse button is held.
    setMouseTracking(true);
    setWordWrap(false);
    setMinimumSize(89, 84);
    m_scroller = new InfoStepScroller(this);
    // A loaded icon may belong to several cells, so the whole viewport is repainted.
    connect(m_cells, &InfoCellDelegate::iconLoaded, viewport(), qOverload<>(&QWidget::update));
    connect(m_cells, &InfoCellDelegate::cellClicked, this,
            [this](const QJsonObject& row, const QJsonValue& value, const QString& field) {
                dispatchEvent(DataGridCellClickedEvent(DataGridCellClickedEvent::onCellClicked,
                                                       row, value, Text(field)));
            });
    // Comes last because it writes to the delegate and the viewport set up above.
    applyStyle();
}

void InfoTableView::setGridStyle(const GridStyle& style)
{
    m_style = style;
    applyStyle();
}

void InfoTableView::setTextColor(const QColor& color)
{
    m_style.textColor = color;
    applyStyle();
}

void InfoTableView::setContentBackground(const QColor& color, qreal alpha)
{
    m_style.contentBackground = color;
    m_style.contentAlpha = alpha;
    applyStyle();
}

// Text size, header and row height must change together. A row is twice the font size plus 12
// pixels, as in the constructor: 16 gives 44.
void InfoTableView::setFontSize(int pixels)
{
    m_cells->fontSize = pixels;
    static_cast<DataGridCustomHeaderRenderer*>(horizontalHeader())->setFontSize(pixels);
    verticalHeader()->setDefaultSectionSize(pixels * 2 + 12);
    viewport()->update();
}

void InfoTableView::applyStyle()
{
    m_cells->textColor = m_style.textColor;
    m_cells->selectionColor = m_style.selectionColor;
    m_cells->rollOverColor = m_style.rollOverColor;
    m_cells->alternatingRowColors = m_style.alternatingRowColors;
    m_cells->gridColor = m_style.borderColor;
    // The delegate gets the border's alpha within the colour, since it draws the grid lines
    // itself; the style sheet below carries the same alpha through rgba().
    m_cells->gridColor.setAlpha(int(m_style.borderAlpha * 255));
    const QString border = m_style.borderVisible
                               ? QStringLiteral("1px solid %1").arg(rgba(m_style.borderColor, m_style.borderAlpha))
                               : QStringLiteral("none");
    setStyleSheet(QStringLiteral("QTableView { background: %1; border: %2; gridline-color: %3; }"
                                 " QHeaderView { background: #222222; border: none; }")
                      .arg(rgba(m_style.contentBackground, m_style.contentAlpha), border,
                           rgba(m_style.borderColor, m_style.borderAlpha)));
    viewport()->update();
}

void InfoTableView::setColumns(const QList<InfoTableColumn>& columns, int viewWidth)
{
    // The header takes its sections from the model, so the columns must be in place before their
    // widths are set.
    m_model->setColumns(columns);
    fitColumns(viewWidth);
}

void InfoTableView::fitColumns(int viewWidth)
{
    const QList<InfoTableColumn>& columns = m_model->columns();
    QHeaderView* header = horizontalHeader();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width) {
            header->setSectionResizeMode(i, QHeaderView::Fixed);
            // The share is cut to whole pixels: 0.25 of a viewWidth of 800 gives 200. Fixed mode
            // keeps the user from dragging it.
            header->resizeSection(i, int(*columns.at(i).width * viewWidth));
        } else {
            header->setSectionResizeMode(i, QHeaderView::Stretch);
        }
    }
}

void InfoTableView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The disabled look: the whole grid at half opacity.
        if (isEnabled()) {
            // Qt deletes the installed effect when another or null is set, so neither branch has
            // to free the old one.
            setGraphicsEffect(nullptr);
        } else {
            auto* effect = new QGraphicsOpacityEffect(this);
            effect->setOpacity(0.5);
            setGraphicsEffect(effect);
        }
    }
    QTableView::changeEvent(event);
}
