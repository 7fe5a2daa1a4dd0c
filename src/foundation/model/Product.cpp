#include "foundation/model/Product.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Product::Product(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(product_id, "product_id"_L1);
    r.text(content_id, "content_id"_L1);
    r.text(content_type, "content_type"_L1);
    r.text(content_related_id, "content_related_id"_L1);
    r.text(content_episode_id, "content_episode_id"_L1);
    r.text(title, "title"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(product_type, "product_type"_L1, u"0"_s);
    r.real(video_duration, "video_length"_L1);
    r.text(description, "description"_L1);
    r.integer(countlike, "countlike"_L1);
    r.integer(countviewer, "countviewer"_L1);
    r.integer(countepisode, "countepisode"_L1);
    r.integer(countcomment, "countcomment"_L1);
    r.real(price, "price"_L1);
    r.integer(channel_type_id, "channel_type_id"_L1);
    r.integer(status, "status"_L1);
    r.integer(shareable, "shareable"_L1, 1);
    r.text(menu_id, "menu_id"_L1, u"0"_s);
    r.text(parent_menu_id, "parent_menu_id"_L1);
    r.text(menu_type, "menu_type"_L1);
    r.text(link, "link"_L1);
    r.text(addparam, "addparam"_L1);
    r.list(episodeList, "episode_list"_L1);
    r.list(relatedList, "related_list"_L1);
}

QJsonObject Product::toStored() const
{
    return RecordWriter()
        .put("product_id"_L1, product_id)
        .put("content_id"_L1, content_id)
        .put("content_type"_L1, content_type)
        .put("content_related_id"_L1, content_related_id)
        .put("content_episode_id"_L1, content_episode_id)
        .put("title"_L1, title)
        .put("thumbnail"_L1, thumbnail)
        .put("product_type"_L1, product_type)
        .put("video_duration"_L1, video_duration)
        .put("description"_L1, description)
        .put("countlike"_L1, countlike)
        .put("countviewer"_L1, countviewer)
        .put("countepisode"_L1, countepisode)
        .put("countcomment"_L1, countcomment)
        .put("price"_L1, price)
        .put("channel_type_id"_L1, channel_type_id)
        .put("status"_L1, status)
        .put("shareable"_L1, shareable)
        .put("menu_id"_L1, menu_id)
        .put("parent_menu_id"_L1, parent_menu_id)
        .put("menu_type"_L1, menu_type)
        .put("link"_L1, link)
        .put("addparam"_L1, addparam)
        .put("episodeList"_L1, episodeList)
        .put("relatedList"_L1, relatedList)
        .object();
}
