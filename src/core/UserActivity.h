#pragma once

#include "model/Customer.h"

#include <QJsonObject>
#include <optional>

// The persistent user state. (Foundation form: what the request envelope reads; the
// device-context issue gives it its store.)
class UserActivity
{
public:
    static UserActivity* getInstance();

    void saveCustomer(CustomerPtr customer);
    CustomerPtr getCustomer() const;
    void saveLowPower(int value);
    int getLowPower() const;
    // The chat account as its stored object (the chat module's record builds from it).
    // Its "password" never goes to the plain store.
    void saveMorikUser(const std::optional<QJsonObject>& account);
    std::optional<QJsonObject> getMorikUser() const;

private:
    UserActivity() = default;
    CustomerPtr m_customer;
    int m_lowPower = 0;
    std::optional<QJsonObject> m_morikUser;
};
