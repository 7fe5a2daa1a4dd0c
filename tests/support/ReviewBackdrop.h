#pragma once

#include <QWidget>

// A stand-in for the root container behind screens under review: a header and a row of
// tiles on the theme's background.
class ReviewBackdrop : public QWidget
{
public:
    explicit ReviewBackdrop(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override;
};
