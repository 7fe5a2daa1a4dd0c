#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A channel package.
class PackageType
{
public:
    PackageType() = default;
    explicit PackageType(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit PackageType(const PackageType& other) : PackageType(QJsonValue(other.toStored())) {}
    PackageType& operator=(const PackageType&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> package_id;
    QProperty<Text> package_nm;
    QProperty<Text> package_desc;
    QProperty<Text> package_img;
    QProperty<Text> package_rate;
    QProperty<Text> package_curency;
    QProperty<Text> interval_value;
    QProperty<Text> interval_unit;
    QProperty<Text> user_id;
    QProperty<Text> package_paid;
    QProperty<RecordList<Channel>> channel_list;
};

using PackageTypePtr = std::shared_ptr<PackageType>;
