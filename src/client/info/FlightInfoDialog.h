#pragma once

#include "client/info/TravelInfoDialog.h"

// The flight-number dialog of the start-up: the input group, then the result group with
// back and done. It opens modally over the root container.
class FlightInfoDialog : public TravelInfoDialog
{
    Q_OBJECT
public:
    explicit FlightInfoDialog(QWidget* parent = nullptr);

    // Prepares the dialog for the start-up (the Wi-Fi group shown) and opens it unless it is
    // open; with true the result group is asked for.
    void showDialog(bool showResult = false);
    bool resultRequested() const { return m_result; }

    void next() override;
    void back();

    std::optional<QString> flightNo;

    TextBox* txtInputFlightNumber;
    QWidget* resultContainer;
    TextBox* txtFlightNumber;
    TextBox* txtStatus;
    TextBox* txtUserName;
    QPushButton* btnBack;
    QPushButton* btnDone;
    QWidget* wifiGroup;
    QPushButton* btnConnectWifi;
    TextBox* textInput_txt;

protected:
    void setCurrentState(const QString& state) override;

private:
    bool m_result = false;
};
