#pragma once

#include "client/info/InfoActions.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUrl>

// Records what the information views ask of the shell.
struct ShellCalls
{
    QStringList alerts;
    QList<bool> stops;
    QList<QPair<QUrl, QString>> webViews;
    QList<bool> controlBar;
    QList<QObject*> keyboards;

    // The handlers hold this object's address, so it must outlive them, or
    // InfoActions::resetHandlers() must run first.
    void install()
    {
        InfoActions::Handlers h;
        h.showAlert = [this](const QString& t) { alerts.append(t); };
        h.stop = [this](bool full) { stops.append(full); };
        h.openWebView = [this](const QUrl& u, const QString& t) { webViews.append({u, t}); };
        h.setControlBarShown = [this](bool shown) { controlBar.append(shown); };
        h.openKeyboard = [this](QObject* f, const QString&) { keyboards.append(f); };
        h.openKeyboardPopUp = [this](QObject* f, const QString&) { keyboards.append(f); };
        h.closeKeyboard = [] {};
        h.closeKeyboardPopUp = [] {};
        InfoActions::resetHandlers();
        InfoActions::setHandlers(h);
    }
    // Empties the lists in place; handlers already installed go on recording here.
    void clear() { *this = ShellCalls(); }
};
