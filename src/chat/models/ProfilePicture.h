#pragma once

#include "chat/models/AbstractModel.h"

#include <memory>

// The picture of a chat account in its sizes.
class ProfilePicture : public AbstractModel
{
public:
    ProfilePicture() = default;
    explicit ProfilePicture(const QJsonObject& object) { setViewValuesFromObject(object); }

    OptText path;
    OptText thumb;
    OptText small;
    OptText original;

protected:
    QList<Field> fields() override;
};

using ProfilePicturePtr = std::shared_ptr<ProfilePicture>;
