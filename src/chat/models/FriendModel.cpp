/*
 * Lists the account record's members under their JSON names, which lets the base class fill the
 * record from an object and write it back out. fromStored uses the constructor that reads an
 * object; by then the members exist and the call to fields() reaches this class's list. Every
 * entry is a text except the picture, which has its own reader and writer.
 */
#include "chat/models/FriendModel.h"

FriendModelPtr FriendModel::fromStored(const std::optional<QJsonObject>& stored)
{
    // A null pointer stands for no stored account, while an empty object still gives a record,
    // with its fields empty.
    if (!stored)
        return nullptr;
    return std::make_shared<FriendModel>(*stored);
}

// The list is built anew on each call. A member not listed here is neither filled nor exported.
QList<AbstractModel::Field> FriendModel::fields()
{
    Field picture{QStringLiteral("profile_picture"),
                  [this]() {
                      const ProfilePicturePtr p = profile_picture.value();
                      return p ? QJsonValue(p->toObject()) : QJsonValue(QJsonValue::Null);
                  },
                  [this](const QJsonValue& v) -> std::optional<QString> {
                      // Only absence can be written: a missing or null value clears the picture,
                      // and anything else returns a reason, which the base traces while the
                      // current picture stays.
                      if (v.isUndefined() || v.isNull()) {
                          profile_picture = nullptr;
                          return std::nullopt;
                      }
                      // Decoded answers give plain objects; they are not made into pictures.
                      return QStringLiteral("a value is not a ProfilePicture");
                  }};
    return {textField(QStringLiteral("account_service_name"), account_service_name),
            textField(QStringLiteral("account_id"), account_id),
            textField(QStringLiteral("account_status"), account_status),
            textField(QStringLiteral("account_name"), account_name),
            textField(QStringLiteral("email"), email),
            textField(QStringLiteral("full_name"), full_name),
            textField(QStringLiteral("birth_year"), birth_year),
            textField(QStringLiteral("gender"), gender),
            textField(QStringLiteral("birthdate"), birthdate),
            textField(QStringLiteral("phone"), phone),
            textField(QStringLiteral("about_me"), about_me),
            textField(QStringLiteral("last_change_pwd"), last_change_pwd),
            textField(QStringLiteral("registration_date"), registration_date),
            textField(QStringLiteral("address"), address),
            textField(QStringLiteral("count_friends"), count_friends),
            textField(QStringLiteral("count_viewed"), count_viewed),
            textField(QStringLiteral("count_liked"), count_liked),
            textField(QStringLiteral("count_commented"), count_commented),
            textField(QStringLiteral("count_following"), count_following),
            textField(QStringLiteral("count_follower"), count_follower),
            picture,
            textField(QStringLiteral("device_id"), device_id),
            textField(QStringLiteral("password"), password)};
}
