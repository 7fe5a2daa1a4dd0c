#pragma once

// The root container on a sped-up timer clock with a wall clock the test moves, and a
// steered network, for the controller's tests.
#include "../usermenu/UserMenuTestSupport.h"
#include "TraceCapture.h"
#include "foundation/platform/AppLifecycle.h"
#include "foundation/platform/NetworkWatcher.h"
#include "foundation/timing/RepeatTimer.h"
#include "foundation/timing/TimerClock.h"

class ControllerRig
{
public:
    explicit ControllerRig(int networkType = NetworkWatcher::WIFI, double speedUp = 1)
    {
        TimerClock::setSpeedUp(speedUp);
        TimerClock::setNowSource([this] { return now; });
        auto net = std::make_unique<ManualNetworkWatcher>();
        network = net.get();
        network->setType(networkType);
        NetworkWatcher::setInstance(std::move(net));
        MainController::setExitHandler([this] { ++exits; });
    }
    ~ControllerRig()
    {
        delete MainView::existing();
        MainController::setExitHandler({});
        NetworkWatcher::setInstance(nullptr);
        TimerClock::setSpeedUp(1);
        TimerClock::setNowSource({});
        AppLifecycle::getInstance()->activate();
    }

    MainView* open()
    {
        view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        if (!QTest::qWaitForWindowExposed(view))
            qWarning("root container not exposed");
        return view;
    }
    MainController* controller() const { return view->controller(); }

    // The wall clock; half a second past the minute, as a real start never falls on it.
    QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0, 500));
    ManualNetworkWatcher* network = nullptr;
    MainView* view = nullptr;
    int exits = 0;
};
