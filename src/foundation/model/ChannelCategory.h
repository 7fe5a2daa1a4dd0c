#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <memory>

// A node of the channel tree of the edition record.
class ChannelCategory
{
public:
    ChannelCategory() = default;
    explicit ChannelCategory(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit ChannelCategory(const ChannelCategory& other)
        : ChannelCategory(QJsonValue(other.toStored()))
    {
    }
    ChannelCategory& operator=(const ChannelCategory&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> parent_category_id;
    QProperty<Text> channel_category_id;
    QProperty<Text> category_name;
    QProperty<Text> thumbnail;
    QProperty<int> tab_type{};
    QProperty<Text> link;
    QProperty<int> show_tab_menu{};
    QProperty<int> show_dd_menu{};
    QProperty<OptionalList<Channel>> channelList;
    QProperty<OptionalList<ChannelCategory>> subCategoryList;
    QProperty<std::optional<QJsonArray>> contentList;
};

using ChannelCategoryPtr = std::shared_ptr<ChannelCategory>;
