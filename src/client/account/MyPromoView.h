#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/services/OwnRequest.h"

#include <QPropertyNotifier>

class QListView;
class QStandardItemModel;
class ReminderView;

// The customer's promo codes from the server, expired ones marked; a tapped code opens in
// its own dialog.
class MyPromoView : public PanelFrame
{
    Q_OBJECT
public:
    explicit MyPromoView(QWidget* parent = nullptr);

    // Asks the server for the codes again.
    void init();
    // Opens the code of a row in a new promo dialog.
    void openRow(int row);

    QListView* promoCodeList;
    ReminderView* reminder;

private:
    void showRows();
    void notice(const QString& text, int timeOut);

    QStandardItemModel* m_model;
    OwnRequest m_request{this};
    QPropertyNotifier m_follow;
};
