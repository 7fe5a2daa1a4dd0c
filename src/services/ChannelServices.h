#pragma once

#include <QString>

// The channel type ids that every part compares channel_type_id with, and the id of the
// favourites channel category. The channel requests join this class later.
class ChannelServices
{
public:
    static constexpr int CHANNEL_LINEAR = 1;
    static constexpr int CHANNEL_LIVE = 2;
    static constexpr int CHANNEL_VOD_TYPE_ID = 3;
    static constexpr int CHANNEL_SN_TYPE_ID = 4;
    static constexpr int CHANNEL_PROGRAM_TYPE_ID = 5;
    static constexpr int CHANNEL_TVOD_TYPE_ID = 6;
    static constexpr int CHANNEL_RADIO_TYPE_ID = 7;
    static constexpr int CHANNEL_MOTION_JPEG_TYPE_ID = 8;
    static constexpr int CHANNEL_LINK_TYPE_ID = 9;
    // There is no type 10.
    static constexpr int CHANNEL_LINK_APP_TYPE_ID = 11;
    static constexpr int CHANNEL_FIDS_TYPE_ID = 12;
    static constexpr int CHANNEL_INFO_TYPE_ID = 13;
    static constexpr int CHANNEL_LAPOR_TYPE_ID = 14;
    static constexpr int CHANNEL_TABLE_TYPE_ID = 15;
    static constexpr int CHANNEL_KARTU_TYPE_ID = 16;
    static constexpr int CHANNEL_FORM_TYPE_ID = 17;
    static constexpr int CHANNEL_GALLERY_TYPE_ID = 18;
    static constexpr int CHANNEL_ANTRIAN_TYPE_ID = 19;
    static constexpr int CHANNEL_ECOMMERCE_TYPE_ID = 20;

    static inline const QString FAVORITE_CATEGORY_ID = QStringLiteral("-1");
};
