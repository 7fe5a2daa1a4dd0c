#include "client/components/KeyboardTarget.h"
#include "client/info/FlightInfoDialog.h"

#include "client/components/TextBox.h"
#include "client/info/InfoActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FlightInfoDialog::FlightInfoDialog(QWidget* parent) : TravelInfoDialog(u"Flight number"_s, parent)
{
    setObjectName(u"flightInfoDialog"_s);
    txtInputFlightNumber = numberBox;
    txtInputFlightNumber->setObjectName(u"txtInputFlightNumber"_s);
    message->setText(u"Welcome aboard. Please enter your flight."_s);

    resultContainer = new QWidget(box());
    resultContainer->setObjectName(u"resultContainer"_s);
    auto* result = new QVBoxLayout(resultContainer);
    result->setContentsMargins(0, 0, 0, 0);
    txtFlightNumber = inputBox(u"txtFlightNumber"_s, u"Flight"_s, resultContainer);
    txtStatus = inputBox(u"txtStatus"_s, u"Status"_s, resultContainer);
    txtUserName = inputBox(u"txtUserName"_s, u"Passenger"_s, resultContainer);
    for (TextBox* b : {txtFlightNumber, txtStatus, txtUserName}) {
        // Nothing in the system supplies these; they only show.
        KeyboardTarget::setKeyboardOnly(b, false);
        b->setEditable(false);
        disconnect(b, &TextBox::tapped, this, nullptr);
        result->addWidget(b);
    }
    auto* actions = new QHBoxLayout;
    btnBack = new QPushButton(u"Back"_s, resultContainer);
    btnBack->setObjectName(u"btnBack"_s);
    btnDone = new QPushButton(u"Done"_s, resultContainer);
    btnDone->setObjectName(u"btnDone"_s);
    actions->addWidget(btnBack);
    actions->addWidget(btnDone);
    result->addLayout(actions);
    boxLayout()->addWidget(resultContainer);
    resultContainer->hide();

    wifiGroup = new QWidget(box());
    wifiGroup->setObjectName(u"wifiGroup"_s);
    auto* wifi = new QHBoxLayout(wifiGroup);
    wifi->setContentsMargins(0, 0, 0, 0);
    btnConnectWifi = new QPushButton(u"Wi-Fi"_s, wifiGroup);
    btnConnectWifi->setObjectName(u"btnConnectWifi"_s);
    textInput_txt = inputBox(u"textInput_txt"_s, u"Wi-Fi code"_s, wifiGroup);
    wifi->addWidget(btnConnectWifi);
    wifi->addWidget(textInput_txt, 1);
    boxLayout()->addWidget(wifiGroup);
    boxLayout()->addWidget(btnSkip);

    connect(btnBack, &QPushButton::clicked, this, &FlightInfoDialog::back);
    connect(btnDone, &QPushButton::clicked, this, &TravelInfoDialog::done);
}

void FlightInfoDialog::showDialog(bool showResult)
{
    if (showResult)
        m_result = true;
    wifiGroup->show();
    openDialog();
}

void FlightInfoDialog::setCurrentState(const QString& state)
{
    TravelInfoDialog::setCurrentState(state);
    resultContainer->setVisible(state == resultState);
}

void FlightInfoDialog::next()
{
    const std::optional<QString> number = typedNumber(u"Please type your flight number"_s);
    if (!number)
        return;
    flightNo = number;
    bookingReff = txtKode->text();
    if (currentState() == inputState)
        setCurrentState(resultState);
}

void FlightInfoDialog::back()
{
    InfoActions::closeKeyboardPopUp();
    if (currentState() == resultState)
        setCurrentState(inputState);
}
