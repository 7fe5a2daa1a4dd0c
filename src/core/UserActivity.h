#pragma once

#include "model/Customer.h"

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

private:
    UserActivity() = default;
    CustomerPtr m_customer;
    int m_lowPower = 0;
};
