#include "client/core/MainController.h"

#include "client/core/MainView.h"

MainController::MainController(MainView* view) : instance(view)
{
    // The start-up sequence runs here; it reaches the container only through `instance`,
    // since MainView stores the controller after this returns.
}

MainController::~MainController() = default;

void MainController::playProduct(ProductPtr product)
{
    m_lastProduct = std::move(product);
}
