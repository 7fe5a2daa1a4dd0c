/*
 * Builds the flight panel: two input fields with a button, a message label, and one table each for
 * ticket and flight. table() gives both tables a common look over models the view owns. Tapping a
 * field opens the keyboard pop-up, and next() closes it again before checking the input.
 */
#include "client/components/KeyboardTarget.h"
#include "client/info/MyFlightView.h"

#include "client/components/TextBox.h"
#include "client/info/InfoActions.h"
#include "client/skins/Theme.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(Theme::font(Theme::FONT_BODY, true));
    return l;
}

// The colour and border arguments are whole style declarations, each with its closing semicolon,
// since they are pasted into the rule as they come. An empty string simply drops that declaration,
// which is how the flight table leaves its text colour unset.
QTableView* table(const QString& name, QStandardItemModel* model, const QString& textColor,
                  const QString& border, QWidget* parent)
{
    auto* t = new QTableView(parent);
    t->setObjectName(name);
    t->setModel(model);
    t->setShowGrid(false);
    t->setAlternatingRowColors(false);
    t->setMouseTracking(true);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->setStyleSheet(u"QTableView { background: rgba(0,0,0,0); %1 %2 "
                     "selection-background-color: #333333 }"
                     " QTableView::item:hover { background: #777777 }"_s.arg(textColor, border));
    return t;
}
} // namespace

MyFlightView::MyFlightView(QWidget* parent) : QFrame(parent)
{
    setObjectName(u"myFlightInfo"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(u"MyFlightView { background: transparent } QLabel { color: white }"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 12, 24, 12);

    auto* header = new QHBoxLayout;
    header->addWidget(caption(u"My Flight"_s, this), 1);
    formClose = new QToolButton(this);
    formClose->setObjectName(u"formClose"_s);
    formClose->setText(u"\u2715"_s);
    formClose->setAutoRaise(true);
    formClose->setStyleSheet(u"color: white; border: none"_s);
    header->addWidget(formClose);
    outer->addLayout(header);

    auto* form = new QFormLayout;
    txtFlightNo = new TextBox(this);
    txtFlightNo->setObjectName(u"txtFlightNo"_s);
    txtFlightNo->setPrompt(u"Flight number"_s);
    txtBookingRef = new TextBox(this);
    txtBookingRef->setObjectName(u"txtBookingRef"_s);
    txtBookingRef->setPrompt(u"Booking code"_s);
    form->addRow(caption(u"Flight Number"_s, this), txtFlightNo);
    form->addRow(caption(u"Booking Code"_s, this), txtBookingRef);
    btNext = new QPushButton(u"Next"_s, this);
    btNext->setObjectName(u"btNext"_s);
    btNext->setCursor(Qt::PointingHandCursor);
    // The empty label puts the button in the field column, in line with the two inputs.
    form->addRow(QString(), btNext);
    outer->addLayout(form);
    message = new QLabel(this);
    message->setObjectName(u"message"_s);
    outer->addWidget(message);

    for (TextBox* t : {txtFlightNo, txtBookingRef}) {
        KeyboardTarget::setKeyboardOnly(t, InfoActions::virtualKeyboardInUse());
        // The field is captured by value because the loop variable is gone by the time a tap
        // arrives.
        connect(t, &TextBox::tapped, this, [t] { InfoActions::openKeyboardPopUp(t); });
    }

    // Both models start with no rows but a fixed number of columns, three for the ticket and four
    // for the flight. The four header labels must match the latter.
    dataTicket = new QStandardItemModel(0, 3, this);
    dataFlight = new QStandardItemModel(0, 4, this);
    dataFlight->setHorizontalHeaderLabels({u"Flight"_s, u"From"_s, u"To"_s, u"Status"_s});
    tableData = table(u"tableData"_s, dataTicket, u"color: #FFFFFF;"_s, u"border: none;"_s, this);
    // The ticket table has no header row.
    tableData->horizontalHeader()->setFixedHeight(0);
    tableFlight = table(u"tableFlight"_s, dataFlight, QString(),
                        u"border: none; gridline-color: rgba(51,51,51,128);"_s, this);
    outer->addWidget(caption(u"Ticket"_s, this));
    outer->addWidget(tableData, 1);
    outer->addWidget(caption(u"Flight"_s, this));
    outer->addWidget(tableFlight, 1);

    connect(btNext, &QPushButton::clicked, this, &MyFlightView::next);
    // Closing goes through InfoActions rather than hiding this widget directly.
    connect(formClose, &QToolButton::clicked, this, [] { InfoActions::stop(true); });
}

void MyFlightView::next()
{
    // Comes before the checks, so the keyboard pop-up is closed on every path, including those
    // that end in an alert.
    InfoActions::closeKeyboardPopUp();
    // The checks run in the order of the fields and stop at the first empty one, so with both
    // empty only the flight number is asked for. Spaces count as input, because the text is not
    // trimmed.
    if (txtFlightNo->text().isEmpty()) {
        InfoActions::showAlert(u"Please type your flight number"_s);
        return;
    }
    if (txtBookingRef->text().isEmpty()) {
        InfoActions::showAlert(InfoActions::text(u"inputbookingcode"_s));
        return;
    }
}
