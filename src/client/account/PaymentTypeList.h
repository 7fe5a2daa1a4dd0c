#pragma once

#include "foundation/model/PaymentType.h"

#include <QListView>
#include <QPropertyNotifier>

class QStandardItemModel;

// The service's payment types, one ticked row each. The types are fetched once a run and
// shared: a list already loaded shows at once, and a later answer refills it in place.
class PaymentTypeList : public QListView
{
    Q_OBJECT
public:
    explicit PaymentTypeList(QWidget* parent = nullptr);

    // Asks the service for the types unless it holds them; true when they are there.
    bool load();
    // The chosen type, or none.
    PaymentTypePtr chosen() const;
    void choose(int row);

Q_SIGNALS:
    // The customer chose a type (its type_id).
    void typeChosen(int typeId);
    // The service's types arrived.
    void loaded();
    // A request of the service failed while it held no types.
    void loadFailed();

private:
    void showRows();

    QStandardItemModel* m_model;
    QPropertyNotifier m_follow;
};
