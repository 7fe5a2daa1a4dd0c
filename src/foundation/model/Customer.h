#pragma once

#include "foundation/model/RefererUser.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// The customer of a login, sign-up or profile answer (its keys stand at the top level of
// the answer), and the signed-in customer kept on the device.
class Customer
{
public:
    Customer() = default;
    explicit Customer(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Customer(const Customer& other) : Customer(QJsonValue(other.toStored())) {}
    Customer& operator=(const Customer&) = delete;

    // Every field under its name, the password and referer_user included: whoever keeps
    // the copy in a plain store takes the password out first.
    QJsonObject toStored() const;

    QProperty<Text> customer_id;
    QProperty<Text> mobile_id;
    QProperty<Text> email;
    QProperty<Text> user_id;
    QProperty<Text> password;
    QProperty<Text> first_name;
    QProperty<Text> last_name;
    QProperty<Text> display_name;
    QProperty<int> status;
    QProperty<int> allow_survey;
    QProperty<Text> mobile_no;
    QProperty<Text> bod;
    QProperty<Text> gender;
    // Read from "reference_user"; none unless the answer holds a member object there.
    QProperty<RefererUserPtr> referer_user;
};

using CustomerPtr = std::shared_ptr<Customer>;
