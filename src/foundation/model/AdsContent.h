#pragma once

#include "foundation/model/Content.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>

// One player ad, placed over the main player at a second of its clock.
// A plain record: changing a field notifies nobody.
class AdsContent
{
public:
    // Placement codes, compared with ads_mode.
    static constexpr int FULLSCREEN = 0;
    static constexpr int CORNER_TOP_RIGHT = 1;
    static constexpr int CORNER_TOP_LEFT = 2;
    static constexpr int CORNER_BOTTOM_RIGHT = 3;
    static constexpr int CORNER_BOTTOM_LEFT = 4;
    static constexpr int SIDE_TOP = 5;
    static constexpr int SIDE_BOTTOM = 6;
    static constexpr int SIDE_LEFT = 7;
    static constexpr int SIDE_RIGHT = 8;
    static constexpr int RESIZE_LEFT = 9;
    static constexpr int RESIZE_RIGHT = 10;
    static constexpr int FREE_ZONE = 11;

    AdsContent() = default;
    explicit AdsContent(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit AdsContent(const AdsContent& other) : AdsContent(QJsonValue(other.toStored())) {}
    AdsContent& operator=(const AdsContent&) = delete;

    QJsonObject toStored() const;

    Text ads_id;
    Text ads_title;
    int ads_mode{};
    int ads_player_role{};
    int ads_pos_x{};
    int ads_pos_y{};
    int ads_size_width{};
    int ads_size_height{};
    int startTime{};
    int duration{};
    bool enableSkip{};
    int enableSkipTime{};
    std::shared_ptr<Content> content;
    Text url_target;
    Text content_type;
    Text connection_url;
    Text stream_name;
    Text image_url;
    Text text;
};

using AdsContentPtr = std::shared_ptr<AdsContent>;
