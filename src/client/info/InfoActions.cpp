#include "client/info/InfoActions.h"

#include "client/components/SystemBrowser.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/CustomPlayerView.h"
#include "client/views/PaymentDialog.h"
#include "client/views/VirtualKeyboardGbl.h"
#include "client/views/VirtualKeyboardView.h"
#include "client/components/KeyboardTarget.h"
#include "foundation/manager/LanguageManager.h"

namespace {

InfoActions::Handlers& custom()
{
    static InfoActions::Handlers h;
    return h;
}

MainController* controller()
{
    MainView* view = MainView::existing();
    return view ? view->controller() : nullptr;
}

void openInLayoutKeyboard(QObject* field, const QString& enterText)
{
    MainView* view = MainView::existing();
    if (!view || !field || !InfoActions::virtualKeyboardInUse())
        return;
    VirtualKeyboardView* kb = view->virtualKeyboard;
    kb->setInputTarget(field);
    kb->setEnterText(enterText);
    kb->setPrompt(KeyboardTarget::prompt(field));
    kb->setDisplayAsPassword(KeyboardTarget::displayAsPassword(field));
    kb->setCurrentState(KeyboardTarget::pageFor(field));
    kb->show();
    kb->raise();
}

} // namespace

namespace InfoActions {

void setHandlers(const Handlers& h)
{
    Handlers& c = custom();
    if (h.stop)
        c.stop = h.stop;
    if (h.showAlert)
        c.showAlert = h.showAlert;
    if (h.openWebView)
        c.openWebView = h.openWebView;
    if (h.openKeyboard)
        c.openKeyboard = h.openKeyboard;
    if (h.openKeyboardPopUp)
        c.openKeyboardPopUp = h.openKeyboardPopUp;
    if (h.closeKeyboard)
        c.closeKeyboard = h.closeKeyboard;
    if (h.closeKeyboardPopUp)
        c.closeKeyboardPopUp = h.closeKeyboardPopUp;
    if (h.setControlBarShown)
        c.setControlBarShown = h.setControlBarShown;
    if (h.playProduct)
        c.playProduct = h.playProduct;
    if (h.openPurchase)
        c.openPurchase = h.openPurchase;
}

void resetHandlers()
{
    custom() = Handlers();
}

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
    SystemBrowser::open(url.toString());
}

void openKeyboard(QObject* field, const QString& enterText)
{
    if (custom().openKeyboard)
        custom().openKeyboard(field, enterText);
    else
        openInLayoutKeyboard(field, enterText);
}

void openKeyboardPopUp(QObject* field, const QString& enterText)
{
    if (custom().openKeyboardPopUp)
        custom().openKeyboardPopUp(field, enterText);
    else
        openInLayoutKeyboard(field, enterText);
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
    if (MainController* c = controller(); c && c->virtualKeyboard)
        c->virtualKeyboard->closeDialog();
}

void setControlBarShown(bool shown)
{
    if (custom().setControlBarShown)
        custom().setControlBarShown(shown);
    else if (MainView* view = MainView::existing())
        view->setControlBarShown(shown);
}

void playProduct(ProductPtr product)
{
    if (custom().playProduct)
        custom().playProduct(std::move(product));
    else if (MainController* c = controller())
        c->playProduct(std::move(product));
}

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

QString text(const QString& key)
{
    const QString t = LanguageManager::instance().getTranslation(key);
    return t.isNull() ? key : t;
}

} // namespace InfoActions
