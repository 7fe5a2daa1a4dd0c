#pragma once

#include <QString>

class QWidget;

// A message of the account dialogs: through the controller's shared alert, or, without
// the root container (tests, previews), in an alert of the dialog's own.
namespace AccountAlert {

void show(QWidget* dialog, const QString& message);

} // namespace AccountAlert
