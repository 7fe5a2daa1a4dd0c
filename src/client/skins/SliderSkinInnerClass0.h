#pragma once

#include <QFrame>

class QLabel;

// The seek bar's data tip: a small panel above the bar with the thumb's value as text.
class SliderSkinInnerClass0 : public QFrame
{
    Q_OBJECT
public:
    static constexpr int MIN_WIDTH = 40;
    static constexpr int MIN_HEIGHT = 24;

    explicit SliderSkinInnerClass0(QWidget* parent = nullptr);

    QLabel* labelDisplay;
    void setText(const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual QColor background() const;
};
