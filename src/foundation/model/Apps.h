#pragma once

#include "foundation/model/ChannelCategory.h"
#include "foundation/model/Menu.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/ScheduleType.h"
#include "foundation/model/Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <QStringList>
#include <memory>
#include <optional>

// The edition record of the start-up answer. Observed fields are bindable properties.
class Apps
{
public:
    // Values of status.
    static constexpr int STATUS_READY = 1;
    static constexpr int STATUS_SIGN_IN = -1;
    static constexpr int STATUS_SIGN_IN_SUBSCRIBE = -2;

    Apps() = default;
    explicit Apps(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Apps(const Apps& other) : Apps(QJsonValue(other.toStored())) {}
    Apps& operator=(const Apps&) = delete;

    QJsonObject toStored() const;

    Text apps_id;
    Text mobile_id;
    QProperty<Text> app_name;
    Text thumbnail;
    QProperty<Text> descr;
    QProperty<Text> version;
    int status = 0;
    Text message;
    int iscom = 0;
    Text product_id;
    Text subs_url;
    QProperty<int> icon_size{0};
    QProperty<int> font_size{15};
    // No key fills it; the controller sets it from the screen.
    QProperty<int> font_size_table{15};
    int trial_time = 0;
    int submenu_size = 0;
    int poster_size = 0;
    Text api_url;
    Text api_token;
    Text href; // "download_page"
    QProperty<Text> fb_page;
    QProperty<Text> twitter_page;
    Text payment_page;
    int video_format = 0;
    // The live-event product; none also when the answer holds the empty text there.
    QProperty<std::optional<QJsonObject>> live_event;
    QProperty<Text> referral_number;
    // The next three are filled by the authentication for an accepted status only.
    QProperty<OptionalList<ChannelCategory>> channelCategoryList;
    QProperty<OptionalList<ScheduleType>> scheduleTypeList;
    QProperty<std::optional<QStringList>> featureList;
    QProperty<RecordList<Menu>> menuList;
    QProperty<Text> menuGeneratedDate; // "generated_date"
    // The hidden menus as received, each an object with menu_id.
    QJsonArray navigationRoles; // "menu_hide"
    QProperty<Text> geo_ip;     // "ip"
    QProperty<Text> geo_code;   // "country_code"
    QProperty<int> max_count_download_reminder;
};

using AppsPtr = std::shared_ptr<Apps>;
