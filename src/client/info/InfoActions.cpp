/*
 * Gives the info views one place to ask the host for playback, alerts, the browser, keyboards and
 * purchases. Most actions first look for a replacement in the shared handler set and otherwise go
 * to the main controller or view. When a default needs one of those and it doesn't exist, the
 * action does nothing. Handlers stay in force until setHandlers replaces them or resetHandlers
 * clears them all.
 */
#include "client/info/InfoActions.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/info/InfoValues.h"
#include "client/info/CustomPlayerView.h"
#include "client/account/PaymentDialog.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "client/components/KeyboardTarget.h"
#include "foundation/manager/LanguageManager.h"

namespace {

// Built on first use and kept for the life of the program, so every function here sees the same
// set.
InfoActions::Handlers& custom()
{
    static InfoActions::Handlers h;
    return h;
}

// Null while there is no main view, so callers test the result.
MainController* controller()
{
    MainView* view = MainView::existing();
    return view ? view->controller() : nullptr;
}

} // namespace

namespace InfoActions {

// Merges the given set into the one held. An empty entry leaves the held handler alone, so this
// can't remove one; resetHandlers does that.
void setHandlers(const Handlers& h)
{
    Handlers& c = custom();
    // Only the handlers given replace the ones held.
    const auto take = [](auto& held, const auto& given) {
        if (given)
            held = given;
    };
    take(c.stop, h.stop);
    take(c.showAlert, h.showAlert);
    take(c.openWebView, h.openWebView);
    take(c.openKeyboard, h.openKeyboard);
    take(c.openKeyboardPopUp, h.openKeyboardPopUp);
    take(c.closeKeyboard, h.closeKeyboard);
    take(c.closeKeyboardPopUp, h.closeKeyboardPopUp);
    take(c.setControlBarShown, h.setControlBarShown);
    take(c.playProduct, h.playProduct);
    take(c.openPurchase, h.openPurchase);
}

void resetHandlers()
{
    custom() = Handlers();
}

// A custom handler replaces the whole action, including the closing of the player and the return
// of the control bar.
void stop(bool full)
{
    if (custom().stop) {
        custom().stop(full);
        return;
    }
    if (MainController* c = controller())
        c->stop(full);
    // The host closes here as well until the controller's stop closes it.
    if (MainView* view = MainView::existing()) {
        view->customPlayer->stop();
        // Goes through the function below and not straight to the view, so a custom control bar
        // handler is respected here too.
        if (full)
            setControlBarShown(true);
    }
}

void showAlert(const QString& message)
{
    if (custom().showAlert) {
        custom().showAlert(message);
        return;
    }
    if (MainController* c = controller())
        c->showAlert(message);
}

void openWebView(const QUrl& url, const QString& title)
{
    if (custom().openWebView) {
        custom().openWebView(url, title);
        return;
    }
    // The in-app browser, under its header with the title and the close.
    if (MainController* c = controller())
        c->openWebView(title, url.toString(QUrl::FullyEncoded));
}

// The default is a static call, so unlike most actions it needs no controller lookup.
void openKeyboard(QObject* field, const QString& enterText)
{
    if (custom().openKeyboard)
        custom().openKeyboard(field, enterText);
    else
        MainController::hostKeyboard(field, enterText);
}

// Without handlers this does exactly what openKeyboard does; the two differ only when a handler is
// set for one of them.
void openKeyboardPopUp(QObject* field, const QString& enterText)
{
    if (custom().openKeyboardPopUp)
        custom().openKeyboardPopUp(field, enterText);
    else
        MainController::hostKeyboard(field, enterText);
}

void closeKeyboard()
{
    if (custom().closeKeyboard) {
        custom().closeKeyboard();
        return;
    }
    if (MainController* c = controller())
        c->closeKeyboard();
}

void closeKeyboardPopUp()
{
    if (custom().closeKeyboardPopUp) {
        custom().closeKeyboardPopUp();
        return;
    }
    // Both the controller and its keyboard may be absent, and each is tested before use.
    if (MainController* c = controller(); c && c->virtualKeyboard)
        c->virtualKeyboard->closeDialog();
}

// Hiding the bar also closes its panels, which would otherwise stay open without it; showing it
// doesn't reopen them.
void setControlBarShown(bool shown)
{
    if (custom().setControlBarShown)
        custom().setControlBarShown(shown);
    else if (MainView* view = MainView::existing()) {
        view->setControlBarShown(shown);
        if (!shown)
            view->closeBarPanels();
    }
}

void playProduct(ProductPtr product)
{
    if (custom().playProduct)
        custom().playProduct(std::move(product));
    else if (MainController* c = controller())
        c->playProduct(std::move(product));
}

// The dialog needs a root container to sit in, so without one nothing opens.
void openPurchase()
{
    if (custom().openPurchase) {
        custom().openPurchase();
        return;
    }
    QWidget* root = PopUpContainer::rootContainer();
    if (!root)
        return;
    auto* dialog = new PaymentDialog(root);
    dialog->setDropOnClose(true);
    dialog->open(root, false);
}

bool virtualKeyboardInUse()
{
    return MainController::isVirtualKeyboard;
}

// Falls back to the key only when the translation is null. One that is empty but not null is
// returned as it is, so a text can be blanked on purpose.
QString text(const QString& key)
{
    const QString t = LanguageManager::instance().getTranslation(key);
    return t.isNull() ? key : t;
}

// Returns true when the row's action is known, even if nothing could be opened, so the result says
// that the action was recognised and not that it succeeded.
bool runRowAction(const QJsonObject& row)
{
    const QString action = InfoValues::text(row.value(QLatin1String("action")));
    if (action == QLatin1String("buy")) {
        openPurchase();
        return true;
    }
    if (action == QLatin1String("webview")) {
        const QUrl url = InfoValues::webAddress(InfoValues::text(row.value(QLatin1String("url"))));
        // A "webview" row with an invalid address opens nothing but still counts as handled.
        if (url.isValid())
            openWebView(url, QString());
        return true;
    }
    return false;
}

} // namespace InfoActions
