#include "client/account/AccountAlert.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/AlertDialog.h"

namespace AccountAlert {

// Prefers the controller's alert; otherwise it finds the dialog's own alert by object name, so
// repeated messages reuse one child widget instead of piling up new ones.
void show(QWidget* dialog, const QString& message)
{
    MainView* root = MainView::existing();
    if (root && root->controller()) {
        root->controller()->showAlert(message);
        return;
    }
    auto* alert = dialog->findChild<AlertDialog*>(QStringLiteral("accountAlert"));
    if (!alert) {
        alert = new AlertDialog(dialog);
        alert->setObjectName(QStringLiteral("accountAlert"));
    }
    alert->setMessage(message);
    alert->open(dialog, false);
}

} // namespace AccountAlert
