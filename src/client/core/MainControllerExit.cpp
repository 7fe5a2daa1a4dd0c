// Leaving the client.
#include "chat/components/IndexView.h"
#include "core/MainController.h"
#include "core/MainView.h"

#include <QCoreApplication>

namespace {
std::function<void()>& exitHandler()
{
    static std::function<void()> handler = [] { QCoreApplication::exit(0); };
    return handler;
}
} // namespace

void MainController::setExitHandler(std::function<void()> handler)
{
    exitHandler() = handler ? std::move(handler) : [] { QCoreApplication::exit(0); };
}

void MainController::cleanAndExitApp()
{
    if (instance && instance->chatComponent)
        instance->chatComponent->closeConnection();
    exitHandler()();
}
