#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <QtNumeric>
#include <memory>

// One stream rendition of a playable item.
class Res
{
public:
    Res() = default;
    explicit Res(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Res(const Res& other) : Res(QJsonValue(other.toStored())) {}
    Res& operator=(const Res&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> res_id;
    QProperty<Text> res_name;
    QProperty<double> bw_min{0};
    QProperty<int> available{};
    QProperty<Text> connection_url;
    QProperty<Text> stream_name;
};

using ResPtr = std::shared_ptr<Res>;
