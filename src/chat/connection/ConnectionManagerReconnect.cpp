/*
 * Keeps trying to get the chat back after a loss, using one repeating timer. A tick renews the
 * chat login with the stored customer's data, and the result returns as an event: success leads to
 * reconnect(), failure leaves the timer running for the next tick.
 */
#include "chat/connection/ConnectionManager.h"

#include "chat/manager/MorikUserManager.h"
#include "chat/events/MorikLoginEvent.h"
#include "foundation/user/UserActivity.h"

void ConnectionManager::startReconnectTimer()
{
    // The delay is read only when the timer is created, so a new value takes effect once
    // stopReconnectTimer has discarded the old timer.
    if (!m_reconnectTimer) {
        m_reconnectTimer = std::make_unique<QTimer>();
        m_reconnectTimer->setInterval(m_reconnectDelay);
        QObject::connect(m_reconnectTimer.get(), &QTimer::timeout, this,
                         &ConnectionManager::onReconnectTick);
    }
    if (!m_reconnectTimer->isActive())
        m_reconnectTimer->start();
}

void ConnectionManager::stopReconnectTimer()
{
    if (m_reconnectTimer && m_reconnectTimer->isActive()) {
        m_reconnectTimer->stop();
        m_reconnectTimer.reset();
    }
}

void ConnectionManager::onReconnectTick()
{
    // The handlers are added before doLogin, so a result reported during that call is not missed.
    m_accounts->addEventListener(MorikLoginEvent::ON_LOGGED_IN, this,
                                 &ConnectionManager::onTimerLoggedIn);
    m_accounts->addEventListener(MorikLoginEvent::ON_LOGIN_FAILED, this,
                                 &ConnectionManager::onTimerLoginFailed);
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    if (!customer || customer->email.value().isAbsent() || customer->password.value().isAbsent())
        return;
    m_accounts->doLogin(customer->email.value(), customer->password.value(),
                        customer->first_name.value(), customer->last_name.value(),
                        customer->display_name.value());
}

void ConnectionManager::dropLoginHandlers()
{
    if (!m_accounts)
        return;
    m_accounts->removeEventListener(MorikLoginEvent::ON_LOGGED_IN, this,
                                    &ConnectionManager::onTimerLoggedIn);
    m_accounts->removeEventListener(MorikLoginEvent::ON_LOGIN_FAILED, this,
                                    &ConnectionManager::onTimerLoginFailed);
}

void ConnectionManager::onTimerLoggedIn(const MorikLoginEvent&)
{
    // Both handlers go whichever result came, so the one that did not fire does not linger.
    dropLoginHandlers();
    // An attempt already under way is left to finish.
    if (!m_connecting)
        reconnect();
}

void ConnectionManager::onTimerLoginFailed(const MorikLoginEvent&)
{
    dropLoginHandlers();
}
