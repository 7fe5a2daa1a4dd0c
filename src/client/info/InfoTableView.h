#pragma once

#include "client/info/InfoTableColumn.h"
#include "foundation/event/EventDispatcher.h"

#include <QColor>
#include <QTableView>

class InfoCellDelegate;
class InfoStepScroller;
class InfoTableModel;

// The data grid of the information channels: a model of rows and columns, one painting
// delegate for every cell, the column header and the table skin. Button and icon cells
// report "onDataGridCellClicked" (DataGridCellClickedEvent) on the grid.
class InfoTableView : public QTableView, public EventDispatcher
{
    Q_OBJECT
public:
    // The style values the skin reads.
    struct GridStyle
    {
        QColor textColor{Qt::white};
        bool borderVisible = true;
        QColor borderColor{0x33, 0x33, 0x33};
        qreal borderAlpha = 0.3;
        QColor contentBackground{Qt::black};
        qreal contentAlpha = 0;
        QColor selectionColor{0x33, 0x33, 0x33};
        QColor rollOverColor{0x77, 0x77, 0x77};
        QList<QColor> alternatingRowColors;
    };

    explicit InfoTableView(QWidget* parent = nullptr);

    InfoTableModel* tableModel() const { return m_model; }
    InfoCellDelegate* cells() const { return m_cells; }
    InfoStepScroller* scroller() const { return m_scroller; }

    void setGridStyle(const GridStyle& style);
    const GridStyle& gridStyle() const { return m_style; }
    void setTextColor(const QColor& color);
    void setContentBackground(const QColor& color, qreal alpha);
    void setFontSize(int pixels);

    // The columns; a column with a width takes that share of viewWidth, fixed until the
    // next call; the others share what is left.
    void setColumns(const QList<InfoTableColumn>& columns, int viewWidth);
    // The columns with a width take their share of viewWidth again.
    void fitColumns(int viewWidth);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyStyle();

    InfoTableModel* m_model;
    InfoCellDelegate* m_cells;
    InfoStepScroller* m_scroller;
    GridStyle m_style;
};
