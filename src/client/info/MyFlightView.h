#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TextBox;

// The "My Flight" page: a flight number and a booking code above two tables for ticket and
// flight data. It checks its two inputs and sends nothing.
class MyFlightView : public QFrame
{
    Q_OBJECT
public:
    explicit MyFlightView(QWidget* parent = nullptr);

    // The next button: both inputs must be typed.
    void next();

    TextBox* txtFlightNo;
    TextBox* txtBookingRef;
    QPushButton* btNext;
    QTableView* tableData;
    QTableView* tableFlight;
    QStandardItemModel* dataTicket;
    QStandardItemModel* dataFlight;
    QLabel* message;
    QToolButton* formClose;
};
