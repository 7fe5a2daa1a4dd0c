#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Program.h"
#include "foundation/model/ProgramCategory.h"
#include "foundation/model/RecordList.h"
#include "foundation/services/RequestingService.h"

#include <QJsonObject>
#include <QProperty>
#include <QString>

// The channel type ids that every part compares channel_type_id with, the id of the
// favourites channel category, and the channel requests.
class ChannelServices : public RequestingService
{
    Q_OBJECT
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

    static inline const QString COMPLETED = QStringLiteral("HTTPCompleted");

    static ChannelServices* getInstance();
    explicit ChannelServices(QObject* parent = nullptr) : RequestingService(parent) {}

    QProperty<RecordList<Program>> vodList;
    QProperty<RecordList<ProgramCategory>> vodCategoryList;
    QProperty<RecordList<ProgramCategory>> snCategoryList;
    QProperty<RecordList<Content>> programContentList;

    void getChannelVodList(const FieldMap& params, const QString& programCategoryId,
                           const QString& searchKey);
    // Sends only while vodCategoryList is empty.
    void getChannelVodCategoryList(const FieldMap& params);
    void getProgramContentList(const QString& programId);
    // Appends the fixed social-network categories; no request.
    void getChannelSNCategoryList();

    // Adds the channel to the edition's favourites category and tells the server. Reports
    // "http_success" for rcode 1; any other answer reports "http_error", a transport failure
    // "HTTPError", and either takes the channel out again. Nothing happens when the category
    // already holds it.
    void addChannelFavorite(const QJsonObject& object, const QString& customer_id);
    // Takes the channel out of the favourites category and tells the server; reports as
    // addChannelFavorite and puts the channel back on "http_error". Nothing happens when no
    // favourites category holds it.
    void removeChannelFavorite(const QJsonObject& object, const QString& customer_id);

private:
    void favoriteRequest(const QString& path, const QJsonObject& object, const QString& customer_id,
                         std::function<void()> undo);
};
