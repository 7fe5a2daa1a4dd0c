#pragma once

#include <QWidget>

class QPainter;

// A row of the shop that the viewer taps or activates from the keyboard (Return, Enter,
// Space): either way it reports `tapped`.
class ShopRow : public QWidget
{
    Q_OBJECT
public:
    explicit ShopRow(QWidget* parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    // Where a press taps the row; the whole row unless a row says otherwise.
    virtual QRect tapArea() const { return rect(); }
    // The focus frame around `band` and the rule under the row.
    void paintFrame(QPainter& p, const QRect& band) const;

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
