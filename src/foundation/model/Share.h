#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// One share target.
// A plain record: changing a field notifies nobody.
class Share
{
public:
    Share() = default;
    explicit Share(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Share(const Share& other) : Share(QJsonValue(other.toStored())) {}
    Share& operator=(const Share&) = delete;

    QJsonObject toStored() const;

    Text share_id;
    Text share_name;
    Text share_account;
    Text thumbnail;
    Text api_url;
    Text share_url;
    Text title;
    Text description;
    Text tag;
};

using SharePtr = std::shared_ptr<Share>;
