#pragma once

#include "client/components/PanelFrame.h"

class ProfileView;

// The sign-in panel: the login form with its own ProfileView.
class PrivacyView : public PanelFrame
{
    Q_OBJECT
public:
    explicit PrivacyView(QWidget* parent = nullptr);

    ProfileView* profileView;
};
