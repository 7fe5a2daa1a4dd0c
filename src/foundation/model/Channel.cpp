/*
 * Builds a channel from its JSON and writes it out as a JSON object. The constructor reads the
 * plain fields first and then the two lists of child records, directions and products. toStored
 * uses the field names as keys, which match the answer's keys except for the time of the last
 * chat.
 */
#include "foundation/model/Channel.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"
#include "foundation/services/ChannelServices.h"

using namespace Qt::StringLiterals;

Channel::Channel(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(channel_id, "channel_id"_L1);
    r.text(channel_name, "channel_name"_L1);
    r.text(alias, "alias"_L1);
    r.text(channel_descr, "channel_descr"_L1);
    // ChannelServices.h is included for this constant. A default-constructed Channel starts the
    // type at 0 instead, whatever the constant holds.
    r.integer(channel_type_id, "channel_type_id"_L1, ChannelServices::CHANNEL_LINEAR);
    r.text(channel_category_id, "channel_category_id"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(msg_subs_appl, "msg_subs_appl"_L1);
    r.text(msg_subs_ip, "msg_subs_ip"_L1);
    // The answer's server_time becomes chat_lasttime, and toStored writes it under that second
    // name.
    r.text(chat_lasttime, "server_time"_L1);
    r.text(link, "link"_L1);
    r.text(addparam, "addparam"_L1);
    r.list(direction_list, "direction_list"_L1);
    r.list(product_list, "product_list"_L1);
}

// video_url is written although the constructor reads no key for it, so it has a value only once
// other code sets it.
QJsonObject Channel::toStored() const
{
    return RecordWriter()
        .put("channel_id"_L1, channel_id)
        .put("channel_name"_L1, channel_name)
        .put("alias"_L1, alias)
        .put("channel_descr"_L1, channel_descr)
        .put("channel_type_id"_L1, channel_type_id)
        .put("channel_category_id"_L1, channel_category_id)
        .put("thumbnail"_L1, thumbnail)
        .put("msg_subs_appl"_L1, msg_subs_appl)
        .put("msg_subs_ip"_L1, msg_subs_ip)
        .put("video_url"_L1, video_url)
        .put("chat_lasttime"_L1, chat_lasttime)
        .put("link"_L1, link)
        .put("addparam"_L1, addparam)
        .put("direction_list"_L1, direction_list)
        .put("product_list"_L1, product_list)
        .object();
}
