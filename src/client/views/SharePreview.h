#pragma once

#include "client/components/PanelFrame.h"

class QLabel;
class QPushButton;

// The snapshot share form: title, picture and submit button.
class SharePreview : public PanelFrame
{
    Q_OBJECT
public:
    explicit SharePreview(QWidget* parent = nullptr);

    QLabel* title;
    QLabel* imgHolder;
    QPushButton* btSubmit;
};
