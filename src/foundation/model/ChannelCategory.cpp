/*
 * Reads one node of the channel tree from JSON and writes it back as a JSON object. A sub-category
 * is itself a ChannelCategory, so a node's lists carry the whole branch below it.
 */
#include "foundation/model/ChannelCategory.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

ChannelCategory::ChannelCategory(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(parent_category_id, "parent_category_id"_L1);
    r.text(channel_category_id, "channel_category_id"_L1);
    r.text(category_name, "category_name"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.integer(tab_type, "tab_type"_L1);
    r.text(link, "link"_L1);
    // The reader gets 1 for both menu flags, while a default-constructed node starts them at 0.
    r.integer(show_tab_menu, "show_tab_menu"_L1, 1);
    r.integer(show_dd_menu, "show_dd_menu"_L1, 1);
    r.list(channelList, "channel_list"_L1);
    r.list(subCategoryList, "sub_category_list"_L1);
}

// The child lists go out as channelList and subCategoryList, though they are read from
// channel_list and sub_category_list. contentList is written but not read by the constructor.
QJsonObject ChannelCategory::toStored() const
{
    return RecordWriter()
        .put("parent_category_id"_L1, parent_category_id)
        .put("channel_category_id"_L1, channel_category_id)
        .put("category_name"_L1, category_name)
        .put("thumbnail"_L1, thumbnail)
        .put("tab_type"_L1, tab_type)
        .put("link"_L1, link)
        .put("show_tab_menu"_L1, show_tab_menu)
        .put("show_dd_menu"_L1, show_dd_menu)
        .put("channelList"_L1, channelList)
        .put("subCategoryList"_L1, subCategoryList)
        .put("contentList"_L1, contentList)
        .object();
}
