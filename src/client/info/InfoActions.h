#pragma once

#include "foundation/model/Product.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// What the information views ask of the shell: close the host, show an alert, open an
// address in the in-app browser, open or close an on-screen keyboard for a field. Each call
// goes to the controller by default; tests and the shell may replace a handler.
namespace InfoActions {

struct Handlers
{
    // full: the controller's stop(true) (the default), else stop(false).
    std::function<void(bool full)> stop;
    std::function<void(const QString& text)> showAlert;
    std::function<void(const QUrl& url, const QString& title)> openWebView;
    // The in-layout keyboard (openKeyboard) and the pop-up one (openKeyboardPopUp).
    std::function<void(QObject* field, const QString& enterText)> openKeyboard;
    std::function<void(QObject* field, const QString& enterText)> openKeyboardPopUp;
    std::function<void()> closeKeyboard;
    std::function<void()> closeKeyboardPopUp;
    std::function<void(bool shown)> setControlBarShown;
    std::function<void(ProductPtr product)> playProduct;
    // A new purchase dialog over the root container, not modal.
    std::function<void()> openPurchase;
};

// Replaces the handlers that are set in h; unset ones keep the controller's.
void setHandlers(const Handlers& h);
// Back to the controller's handlers.
void resetHandlers();

void stop(bool full = true);
void showAlert(const QString& text);
void openWebView(const QUrl& url, const QString& title);
void openKeyboard(QObject* field, const QString& enterText = QStringLiteral("Done"));
void openKeyboardPopUp(QObject* field, const QString& enterText = QStringLiteral("Done"));
void closeKeyboard();
void closeKeyboardPopUp();
// The control bar visible and in the layout, or hidden and out of it.
void setControlBarShown(bool shown);

void playProduct(ProductPtr product);
void openPurchase();
// A table row's own "action": "buy" opens the purchase, "webview" its http(s) "url" in the
// browser. False when the row asks for neither.
bool runRowAction(const QJsonObject& row);

// Whether the client's own keyboards edit the fields (then the fields are read-only).
bool virtualKeyboardInUse();

// The text of a translation key, the key itself when no bundle has it.
QString text(const QString& key);

} // namespace InfoActions
