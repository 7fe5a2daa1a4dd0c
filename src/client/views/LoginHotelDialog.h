#pragma once

#include "client/views/PopUpContainer.h"

// The hotel-guest sign-in: the input form, or the result form when room number, room password, name
// and e-mail are set. It opens modally over the root container; closing it shows the control bar
// again.
class LoginHotelDialog : public PopUpContainer
{
    Q_OBJECT
public:
    explicit LoginHotelDialog(QWidget* parent = nullptr);

    // With true the result form is asked for; then it opens unless it is open already.
    void showDialog(bool showResult = false);
    bool resultRequested() const { return m_result; }

protected:
    void closing(bool commit) override;

private:
    bool m_result = false;
};
