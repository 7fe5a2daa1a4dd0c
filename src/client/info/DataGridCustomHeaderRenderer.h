#pragma once

#include <QHeaderView>

// The column header of the information tables: each column's header text on one line, at
// the grid's font size; hover and pressed looks, the pressed one a white gradient from
// opacity 0 to 0.5; at least 21 by 21 pixels.
class DataGridCustomHeaderRenderer : public QHeaderView
{
    Q_OBJECT
public:
    explicit DataGridCustomHeaderRenderer(QWidget* parent = nullptr);

    void setFontSize(int pixels);
    // "normal", "hovered" or "down" of a section.
    QString sectionState(int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_fontSize = 15;
    int m_hovered = -1;
    int m_down = -1;
};
