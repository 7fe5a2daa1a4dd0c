/*
 * Builds a playable item from JSON and writes it out as a JSON object. The constructor reads the
 * item's own fields along with its lists of child records and its single trailer. toStored names
 * its keys after the fields, so lists that arrive as res_list or genre_list leave as resList and
 * genreList. Keep that difference in mind when feeding a stored object to the constructor.
 */
#include "foundation/model/Content.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Content::Content(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(parent_category_id, "parent_category_id"_L1);
    r.text(channel_category_id, "channel_category_id"_L1);
    r.text(content_type, "content_type"_L1);
    r.text(channel_id, "channel_id"_L1);
    r.text(content_id, "content_id"_L1);
    r.text(title, "title"_L1);
    r.integer(video_duration, "video_duration"_L1);
    r.list(resList, "res_list"_L1);
    r.list(resListTemp, "res_list_temp"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(description, "description"_L1);
    r.text(prod_year, "prod_year"_L1);
    // The answer's key is ulike, while the field and its stored key are both like.
    r.integer(like, "ulike"_L1);
    r.integer(unlike, "unlike"_L1);
    r.integer(comment, "comment"_L1);
    r.text(product_code, "product_code"_L1);
    r.real(price, "price"_L1);
    r.text(message, "message"_L1);
    r.text(message_url, "message_url"_L1);
    r.integer(message_status, "message_status"_L1);
    r.list(crewCategoryList, "crew_category_list"_L1);
    r.list(genreList, "genre_list"_L1);
    r.list(photoList, "photo_list"_L1);
    r.list(relatedList, "related_list"_L1);
    // The trailer is one record behind a shared pointer, not a list, hence record here and
    // putRecord in toStored.
    r.record(trailer, "trailer"_L1);
    r.integer(privacy, "privacy"_L1);
}

// order_number and auth are written although the constructor reads no key for them. They stay 0
// until other code sets them.
QJsonObject Content::toStored() const
{
    return RecordWriter()
        .put("parent_category_id"_L1, parent_category_id)
        .put("channel_category_id"_L1, channel_category_id)
        .put("content_type"_L1, content_type)
        .put("channel_id"_L1, channel_id)
        .put("content_id"_L1, content_id)
        .put("title"_L1, title)
        .put("video_duration"_L1, video_duration)
        .put("resList"_L1, resList)
        .put("resListTemp"_L1, resListTemp)
        .put("thumbnail"_L1, thumbnail)
        .put("order_number"_L1, order_number)
        .put("description"_L1, description)
        .put("prod_year"_L1, prod_year)
        .put("like"_L1, like)
        .put("unlike"_L1, unlike)
        .put("comment"_L1, comment)
        .put("product_code"_L1, product_code)
        .put("price"_L1, price)
        .put("auth"_L1, auth)
        .put("message"_L1, message)
        .put("message_url"_L1, message_url)
        .put("message_status"_L1, message_status)
        .put("crewCategoryList"_L1, crewCategoryList)
        .put("genreList"_L1, genreList)
        .put("photoList"_L1, photoList)
        .put("relatedList"_L1, relatedList)
        .putRecord("trailer"_L1, trailer)
        .put("privacy"_L1, privacy)
        .object();
}
