// Leaving the client.
#include "client/chat/IndexView.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"

#include <QCoreApplication>

namespace {
std::function<void()>& exitHandler()
{
    // Created on first use and shared by the setter and the exit.
    static std::function<void()> handler = [] { QCoreApplication::exit(0); };
    return handler;
}
} // namespace

void MainController::setExitHandler(std::function<void()> handler)
{
    // An empty handler restores the default, which ends the event loop with code 0.
    exitHandler() = handler ? std::move(handler) : [] { QCoreApplication::exit(0); };
}

void MainController::cleanAndExitApp()
{
    // The chat closes first, because the handler may end the process.
    if (instance && instance->chatComponent)
        instance->chatComponent->closeConnection();
    exitHandler()();
}
