/*
 * Fills an edition record from the JSON of the start-up answer and turns it back into a JSON
 * object. The constructor hands one RecordReader each field together with the answer's key, and
 * toStored chains the fields into a RecordWriter under the stored keys. The copy constructor in
 * the header runs toStored and then the reading constructor, so both key sets matter to a copy. A
 * new field therefore touches both methods and the default in the header.
 */
#include "foundation/model/Apps.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Apps::Apps(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(apps_id, "apps_id"_L1);
    r.text(mobile_id, "mobile_id"_L1);
    r.text(app_name, "app_name"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.text(descr, "descr"_L1);
    r.text(version, "version"_L1);
    r.integer(status, "status"_L1);
    r.text(message, "message"_L1);
    r.integer(iscom, "iscom"_L1);
    r.text(product_id, "product_id"_L1);
    r.text(subs_url, "subs_url"_L1);
    // The reader gets 60 along with the key, while a default-constructed Apps starts icon_size at
    // 0. In the same way font_size has 18 here and 15 in the header.
    r.integer(icon_size, "icon_size"_L1, 60);
    r.integer(font_size, "font_size"_L1, 18);
    r.integer(trial_time, "trial_time"_L1);
    r.integer(submenu_size, "submenu_size"_L1, 60);
    r.integer(poster_size, "poster_size"_L1, 200);
    r.text(api_url, "api_url"_L1);
    r.text(api_token, "api_token"_L1);
    r.text(href, "download_page"_L1);
    r.text(fb_page, "fb_page"_L1);
    r.text(twitter_page, "twitter_page"_L1);
    r.text(payment_page, "payment_page"_L1);
    r.integer(video_format, "video_format"_L1, 1);
    const QJsonValue live = r.member("live_event"_L1);
    // A text, null or array fails this test and leaves live_event without a value. The write skips
    // bindings and observers, and none can be attached while the record is still being
    // constructed.
    if (live.isObject())
        live_event.setValueBypassingBindings(live.toObject());
    r.text(referral_number, "referral_number"_L1);
    r.list(menuList, "menu_list"_L1);
    r.text(menuGeneratedDate, "generated_date"_L1);
    // toArray gives an empty array for a value of another type, so navigationRoles can be looped
    // over without a check.
    navigationRoles = r.member("menu_hide"_L1).toArray();
    r.text(geo_ip, "ip"_L1);
    r.text(geo_code, "country_code"_L1);
    r.integer(max_count_download_reminder, "max_count_download_reminder"_L1, 5);
}

// Stored keys follow the field names, not the answer's keys: the list read from menu_list goes out
// as menuList, and the text read from ip goes out as geo_ip.
QJsonObject Apps::toStored() const
{
    return RecordWriter()
        .put("apps_id"_L1, apps_id)
        .put("mobile_id"_L1, mobile_id)
        .put("app_name"_L1, app_name)
        .put("thumbnail"_L1, thumbnail)
        .put("descr"_L1, descr)
        .put("version"_L1, version)
        .put("status"_L1, status)
        .put("message"_L1, message)
        .put("iscom"_L1, iscom)
        .put("product_id"_L1, product_id)
        .put("subs_url"_L1, subs_url)
        .put("icon_size"_L1, icon_size)
        .put("font_size"_L1, font_size)
        .put("font_size_table"_L1, font_size_table)
        .put("trial_time"_L1, trial_time)
        .put("submenu_size"_L1, submenu_size)
        .put("poster_size"_L1, poster_size)
        .put("api_url"_L1, api_url)
        .put("api_token"_L1, api_token)
        .put("href"_L1, href)
        .put("fb_page"_L1, fb_page)
        .put("twitter_page"_L1, twitter_page)
        .put("payment_page"_L1, payment_page)
        .put("video_format"_L1, video_format)
        .put("live_event"_L1, live_event)
        .put("referral_number"_L1, referral_number)
        .put("channelCategoryList"_L1, channelCategoryList)
        .put("scheduleTypeList"_L1, scheduleTypeList)
        .put("featureList"_L1, featureList)
        .put("menuList"_L1, menuList)
        .put("menuGeneratedDate"_L1, menuGeneratedDate)
        .put("navigationRoles"_L1, navigationRoles)
        .put("geo_ip"_L1, geo_ip)
        .put("geo_code"_L1, geo_code)
        .put("max_count_download_reminder"_L1, max_count_download_reminder)
        .object();
}
