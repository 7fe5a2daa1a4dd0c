/*
 * Reads an item related to a playable one from JSON and writes it back as a JSON object. It
 * carries its own renditions, crew, genres, photos and trailer, read in the same way as those of
 * Content. The constructor uses the answer's keys and toStored the field names, so the two differ
 * for the lists.
 */
#include "foundation/model/ContentRelated.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

ContentRelated::ContentRelated(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(content_id, "content_id"_L1);
    r.text(content_related_id, "content_related_id"_L1);
    r.text(title, "title"_L1);
    r.integer(video_duration, "video_duration"_L1);
    r.list(resList, "res_list"_L1);
    r.list(resListTemp, "res_list_temp"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(description, "description"_L1);
    r.text(prod_year, "prod_year"_L1);
    // As in Content, ulike in the answer fills like, which is stored as like.
    r.integer(like, "ulike"_L1);
    r.integer(unlike, "unlike"_L1);
    r.integer(comment, "comment"_L1);
    r.real(price, "price"_L1);
    r.list(crewCategoryList, "crew_category_list"_L1);
    r.list(genreList, "genre_list"_L1);
    r.list(photoList, "photo_list"_L1);
    r.record(trailer, "trailer"_L1);
}

// The lists change keys on the way out: photo_list is read, photoList is written. Fields with the
// same key on both sides, such as title and price, can be read back from the stored object.
QJsonObject ContentRelated::toStored() const
{
    return RecordWriter()
        .put("content_id"_L1, content_id)
        .put("content_related_id"_L1, content_related_id)
        .put("title"_L1, title)
        .put("video_duration"_L1, video_duration)
        .put("resList"_L1, resList)
        .put("resListTemp"_L1, resListTemp)
        .put("thumbnail"_L1, thumbnail)
        .put("description"_L1, description)
        .put("prod_year"_L1, prod_year)
        .put("like"_L1, like)
        .put("unlike"_L1, unlike)
        .put("comment"_L1, comment)
        .put("price"_L1, price)
        .put("crewCategoryList"_L1, crewCategoryList)
        .put("genreList"_L1, genreList)
        .put("photoList"_L1, photoList)
        .putRecord("trailer"_L1, trailer)
        .object();
}
