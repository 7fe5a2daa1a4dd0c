#pragma once

#include "client/views/PopUpContainer.h"

// The referral-code pop-up. A referral number already given (even "expired") is shown
// and no new code is taken.
class PopupArmyView : public PopUpContainer
{
    Q_OBJECT
public:
    explicit PopupArmyView(QWidget* parent = nullptr);

    // Whether the code entry is open (no referral number yet).
    bool acceptsCode() const { return m_acceptsCode; }
    QString shownCode() const { return m_code; }

private:
    bool m_acceptsCode = true;
    QString m_code;
};
