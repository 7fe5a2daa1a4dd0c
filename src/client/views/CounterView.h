#pragma once

#include <QLabel>

// The edition counter panel; hidden and out of the layout until the shell shows it.
class CounterView : public QLabel
{
    Q_OBJECT
public:
    explicit CounterView(QWidget* parent = nullptr) : QLabel(parent) { hide(); }
};
