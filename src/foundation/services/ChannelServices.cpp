/*
 * Posts the channel requests and turns their answers into observable record lists, sending the
 * plain completed event once the list is in place. Favourites go the other way round: the edition
 * record held by AppsServices is changed at once, the server is told afterwards, and an undo
 * closure takes the change back when the server refuses or the transport fails. The fetching
 * methods share one COMPLETED event, so a listener must know which list it asked for.
 */
#include "foundation/services/ChannelServices.h"

#include "foundation/event/HTTPCustomEvents.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"

#include <QJsonArray>

namespace {

QUrl base(const QString& path)
{
    return QUrl(Config::BASE_PATH + path);
}

// Ids compare as values: the number 7 equals the text "7".
QString idText(const QJsonValue& v)
{
    // A missing or null id comes out as empty text.
    return v.toVariant().toString();
}

// The returned list is new, but its entries are the edition record's own shared categories, so
// writing to an entry's channelList changes the record itself. Empty when there is no edition
// record or it has no category list.
RecordList<ChannelCategory> favoriteCategories()
{
    RecordList<ChannelCategory> out;
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (!apps)
        return out;
    const OptionalList<ChannelCategory> categories = apps->channelCategoryList.value();
    if (!categories)
        return out;
    for (const ChannelCategoryPtr& c : *categories) {
        if (c && c->channel_category_id.value() == ChannelServices::FAVORITE_CATEGORY_ID)
            out.append(c);
    }
    return out;
}

} // namespace

ChannelServices* ChannelServices::getInstance()
{
    static ChannelServices* instance = new ChannelServices;
    return instance;
}

void ChannelServices::getChannelVodList(const FieldMap& params, const QString& programCategoryId,
                                        const QString& searchKey)
{
    // Only these five fields are passed on; anything else in params is dropped, and a key it lacks
    // goes out as empty text.
    const FieldMap fields{
        {QStringLiteral("page"), params.value(QStringLiteral("page")).toString()},
        {QStringLiteral("limit"), params.value(QStringLiteral("limit")).toString()},
        {QStringLiteral("channel_id"), params.value(QStringLiteral("channel_id")).toString()},
        {QStringLiteral("program_category_id"), programCategoryId},
        {QStringLiteral("search_key"), searchKey},
    };
    post(base(QStringLiteral("channel/vod_list")), fields, [this](const QByteArray& body) {
        traceAnswer(body);
        RecordList<Program> list;
        for (const QJsonValue& v :
             HttpUtil::responseJSON(body).toObject().value(QLatin1String("vod_list")).toArray())
            list.append(std::make_shared<Program>(v));
        // Assigned in one step once it is fully built, so an observer sees no half-filled list,
        // and before the event, whose listeners read it. An answer without "vod_list" gives an
        // empty list and still completes.
        vodList = list;
        dispatchPlain(COMPLETED);
    });
    dispatchPlain(HTTP_PROCESSING);
}

void ChannelServices::getChannelVodCategoryList(const FieldMap& params)
{
    // With categories already held neither event is sent, so a caller must use the list directly
    // instead of waiting. An empty answer does not count as held: the next call asks again.
    if (!vodCategoryList.value().isEmpty())
        return;
    post(base(QStringLiteral("channel/vod_category_list")), params, [this](const QByteArray& body) {
        traceAnswer(body);
        RecordList<ProgramCategory> list;
        for (const QJsonValue& v : HttpUtil::responseJSON(body)
                                       .toObject()
                                       .value(QLatin1String("vod_category_list"))
                                       .toArray())
            list.append(std::make_shared<ProgramCategory>(v));
        vodCategoryList = list;
        dispatchPlain(COMPLETED);
    });
    dispatchPlain(HTTP_PROCESSING);
}

void ChannelServices::getProgramContentList(const QString& programId)
{
    post(base(QStringLiteral("channel/program_content_list")),
         {{QStringLiteral("program_id"), programId}}, [this](const QByteArray& body) {
             traceAnswer(body);
             RecordList<Content> list;
             for (const QJsonValue& v : HttpUtil::responseJSON(body)
                                            .toObject()
                                            .value(QLatin1String("content_list"))
                                            .toArray()) {
                 auto content = std::make_shared<Content>(v);
                 // The position is the size before the append: the first record gets 0, the third
                 // gets 2.
                 content->order_number = int(list.size());
                 list.append(content);
             }
             programContentList = list;
             dispatchPlain(COMPLETED);
         });
    dispatchPlain(HTTP_PROCESSING);
}

void ChannelServices::getChannelSNCategoryList()
{
    static const char* const categories[][2] = {
        {"", "All"},
        {"1", "Sport"},
        {"2", "Music"},
        {"3", "Gadget"},
        {"4", "Automotive"},
        {"5", "Party"},
        {"6", "Fashion"},
        {"7", "Cool"},
        {"8", "Community"},
        {"11", "News"},
        {"12", "Trafic"},
        {"9", "Club"},
        {"10", "School/Campus"},
    };
    RecordList<ProgramCategory> list = snCategoryList.value();
    // Rows keep the table's order, not id order: 11 and 12 come before 9 and 10. Each is wrapped
    // as a JSON object so that it is built the same way as a category from the server.
    for (const auto& c : categories) {
        list.append(std::make_shared<ProgramCategory>(
            QJsonObject{{QStringLiteral("program_category_id"), QString::fromLatin1(c[0])},
                        {QStringLiteral("category_name"), QString::fromLatin1(c[1])}}));
    }
    snCategoryList = list;
}

void ChannelServices::favoriteRequest(const QString& path, const QJsonObject& object,
                                      const QString& customer_id, std::function<void()> undo)
{
    const FieldMap fields{
        {QStringLiteral("channel_id"), idText(object.value(QLatin1String("channel_id")))},
        {QStringLiteral("customer_id"), customer_id}};
    // The handlers run after this call has returned, so each keeps its own copy of undo.
    post(
        base(path), fields,
        [this, undo](const QByteArray& body) {
            traceAnswer(body);
            const QJsonObject answer = HttpUtil::responseJSON(body).toObject();
            // rcode compares as a number: the text "1" counts as 1.
            if (answer.value(QLatin1String("rcode")).toVariant().toString().trimmed().toDouble() ==
                1.0) {
                dispatchEvent(HTTPCustomEvents(HTTPCustomEvents::HTTP_SUCCESS, answer,
                                               QStringLiteral("Success")));
                return;
            }
            // The list is restored before the event, so a listener that redraws on it no longer
            // sees the refused change.
            undo();
            dispatchEvent(HTTPCustomEvents(HTTPCustomEvents::HTTP_ERROR, answer,
                                           answer.value(QLatin1String("message")).toString()));
        },
        false,
        // A transport failure is reported once, as the service's plain "HTTPError".
        [undo](const HttpFailure&) { undo(); });
}

void ChannelServices::addChannelFavorite(const QJsonObject& object, const QString& customer_id)
{
    const QString id = idText(object.value(QLatin1String("channel_id")));
    const RecordList<ChannelCategory> favourites = favoriteCategories();
    QList<std::pair<ChannelCategoryPtr, ChannelPtr>> added;
    for (const ChannelCategoryPtr& category : favourites) {
        RecordList<Channel> channels =
            category->channelList.value().value_or(RecordList<Channel>());
        for (const ChannelPtr& c : channels) {
            // Ids match as text, so a channel_id of 7 in object finds a stored "7" and the call
            // ends without a request.
            if (c && c->channel_id.value() == id)
                return;
        }
        // A separate record is built from object, and its category id is overwritten so that it
        // counts as a favourite whatever category it came from.
        auto copy = std::make_shared<Channel>(QJsonValue(object));
        copy->channel_category_id = FAVORITE_CATEGORY_ID;
        channels.append(copy);
        category->channelList = channels;
        added.append({category, copy});
    }
    // The undo rereads each list instead of putting an old one back, so changes made while the
    // request ran survive. It looks for the very record added here, by pointer; when that is
    // already gone the list is left alone.
    favoriteRequest(QStringLiteral("channel/add_favorite"), object, customer_id, [added]() {
        for (const auto& [category, copy] : added) {
            RecordList<Channel> channels =
                category->channelList.value().value_or(RecordList<Channel>());
            if (channels.removeOne(copy))
                category->channelList = channels;
        }
    });
}

void ChannelServices::removeChannelFavorite(const QJsonObject& object, const QString& customer_id)
{
    const QString id = idText(object.value(QLatin1String("channel_id")));
    for (const ChannelCategoryPtr& category : favoriteCategories()) {
        RecordList<Channel> channels =
            category->channelList.value().value_or(RecordList<Channel>());
        for (qsizetype i = 0; i < channels.size(); ++i) {
            const ChannelPtr channel = channels.at(i);
            if (!channel || channel->channel_id.value() != id)
                continue;
            channels.removeAt(i);
            category->channelList = channels;
            favoriteRequest(QStringLiteral("channel/remove_favorite"), object, customer_id,
                            [category, channel, i]() {
                                RecordList<Channel> now =
                                    category->channelList.value().value_or(RecordList<Channel>());
                                for (const ChannelPtr& c : now) {
                                    if (c && c->channel_id.value() == channel->channel_id.value())
                                        return; // added again meanwhile
                                }
                                // The index is clamped because the list may have shrunk: a channel
                                // taken from index 4 goes back in at 2 when only two remain.
                                now.insert(qMin(i, now.size()), channel);
                                category->channelList = now;
                            });
            // Only the first match is taken out, so one call sends at most one request.
            return;
        }
    }
}
