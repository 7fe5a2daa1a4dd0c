// The controller's calls for the navigation screens: menu, full-screen page, lists, guide.
#include "client/core/MainController.h"

#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/MenuFullscreenView.h"
#include "client/menu/MenuView.h"
#include "client/views/ScheduleList.h"
#include "foundation/util/Trace.h"

// Passes navigation requests on to the menu, schedule and player-selection state. The two screen
// calls use instance without a null check, so the main view must exist before they run. The
// product and gallery calls store the selection in m_lastProduct for the main player or
// m_lastPipProduct for the small one.
void MainController::showMenuFullScreen(const MenuPtr& menu)
{
    instance->playerControl->btnChannel->setChecked(false);
    MainView::setIncludeInLayout(instance->menuFullscreen, true);
    instance->menuFullscreen->show();
    instance->menuFullscreen->raise();
    instance->menuFullscreen->setMenu(menu);
}

void MainController::showSchedule(const ChannelPtr& channel)
{
    instance->setCurrentState(MainView::scheduleState);
    instance->scheduleView->getScheduleList(channel, 0);
}

void MainController::playPipProduct(ProductPtr product)
{
    m_lastPipProduct = std::move(product);
}

void MainController::playGallery(int index, const RecordList<Product>& products,
                                 const QString& productId, const QString&, const QString&,
                                 const QString&, bool)
{
    // An index outside the list keeps the earlier selection: with three products, 2 stores the
    // last one, while 3 or -1 changes nothing.
    if (index >= 0 && index < products.size())
        m_lastProduct = products.at(index);
    qCInfo(lcTrace).noquote() << "playGallery" << productId << index;
}

void MainController::playPipGallery(int index, const RecordList<Product>& products,
                                    const QString& productId, const QString&, const QString&,
                                    const QString&, bool)
{
    // Same range rule as playGallery, but the main player's selection is left untouched.
    if (index >= 0 && index < products.size())
        m_lastPipProduct = products.at(index);
    qCInfo(lcTrace).noquote() << "playPipGallery" << productId << index;
}
