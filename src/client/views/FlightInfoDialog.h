#pragma once

#include "client/views/PopUpContainer.h"

// The flight-number dialog of the start-up: the input form, or the result form when flight number
// and booking reference are set. It opens modally over the root container; closing it shows the
// control bar again.
class FlightInfoDialog : public PopUpContainer
{
    Q_OBJECT
public:
    explicit FlightInfoDialog(QWidget* parent = nullptr);

    // With true the result form is asked for; then it opens unless it is open already.
    void showDialog(bool showResult = false);
    bool resultRequested() const { return m_result; }

protected:
    void closing(bool commit) override;

private:
    bool m_result = false;
};
