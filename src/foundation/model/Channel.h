#pragma once

#include "foundation/model/ArrowDirection.h"
#include "foundation/model/Product.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A channel to play or open, typed by its channel type id.
class Channel
{
public:
    Channel() = default;
    explicit Channel(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Channel(const Channel& other) : Channel(QJsonValue(other.toStored())) {}
    Channel& operator=(const Channel&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> channel_id;
    QProperty<Text> channel_name;
    QProperty<Text> alias;
    QProperty<Text> channel_descr;
    QProperty<int> channel_type_id{};
    QProperty<Text> channel_category_id;
    QProperty<Text> thumbnail;
    QProperty<Text> msg_subs_appl;
    QProperty<Text> msg_subs_ip;
    QProperty<Text> video_url;
    QProperty<Text> chat_lasttime;
    QProperty<Text> link;
    QProperty<Text> addparam;
    QProperty<RecordList<ArrowDirection>> direction_list;
    QProperty<RecordList<Product>> product_list;
};

using ChannelPtr = std::shared_ptr<Channel>;
