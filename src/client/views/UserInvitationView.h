#pragma once

#include "client/components/PanelFrame.h"

// The referral screen.
class UserInvitationView : public PanelFrame
{
    Q_OBJECT
public:
    explicit UserInvitationView(QWidget* parent = nullptr) : PanelFrame(parent) {}

    void submitRegistration() {}
    // Shows the customer's referral membership and the stored referral number.
    void setData() {}
};
