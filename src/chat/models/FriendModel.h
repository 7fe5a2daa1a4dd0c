#pragma once

#include "chat/models/AbstractModel.h"
#include "chat/models/ProfilePicture.h"

#include <memory>

class FriendModel;
using FriendModelPtr = std::shared_ptr<FriendModel>;

// The chat account, or a friend's profile. Every field is bindable and notifies when it
// changes.
class FriendModel : public AbstractModel
{
public:
    FriendModel() = default;
    explicit FriendModel(const QJsonObject& object) { setViewValuesFromObject(object); }

    // The record of a stored object (the stored chat account); none for none.
    static FriendModelPtr fromStored(const std::optional<QJsonObject>& stored);
    // The stored copy: every field by name, the password included (the user state keeps
    // that one in the encrypted store).
    QJsonObject toStored() const { return toObject(); }

    QProperty<OptText> account_service_name; // XMPP address; the XMPP login name
    QProperty<OptText> account_id;           // the own id at the end of chat API paths
    QProperty<OptText> account_status;
    QProperty<OptText> account_name;
    QProperty<OptText> email;
    QProperty<OptText> full_name;
    QProperty<OptText> birth_year;
    QProperty<OptText> gender;
    QProperty<OptText> birthdate;
    QProperty<OptText> phone;
    QProperty<OptText> about_me;
    QProperty<OptText> last_change_pwd;
    QProperty<OptText> registration_date;
    QProperty<OptText> address;
    QProperty<OptText> count_friends;
    QProperty<OptText> count_viewed;
    QProperty<OptText> count_liked;
    QProperty<OptText> count_commented;
    QProperty<OptText> count_following;
    QProperty<OptText> count_follower;
    QProperty<ProfilePicturePtr> profile_picture;
    QProperty<OptText> device_id; // sent with the last chat login; the XMPP resource
    QProperty<OptText> password;  // the customer's password at the last login or change

    // The text of a field, "" when it is empty.
    static QString text(const QProperty<OptText>& field)
    {
        return field.value().value_or(QString());
    }

protected:
    QList<Field> fields() override;
};
