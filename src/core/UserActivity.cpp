#include "core/UserActivity.h"

UserActivity* UserActivity::getInstance()
{
    static UserActivity instance;
    return &instance;
}

void UserActivity::saveCustomer(CustomerPtr customer)
{
    m_customer = std::move(customer);
}

CustomerPtr UserActivity::getCustomer() const
{
    return m_customer;
}

void UserActivity::saveLowPower(int value)
{
    m_lowPower = value;
}

int UserActivity::getLowPower() const
{
    return m_lowPower;
}

void UserActivity::saveMorikUser(const std::optional<QJsonObject>& account)
{
    m_morikUser = account;
}

std::optional<QJsonObject> UserActivity::getMorikUser() const
{
    return m_morikUser;
}
