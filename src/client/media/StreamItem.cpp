/*
 * Requests the play data of the current channel or program and turns the answer into the fields
 * and lists of this object. getStream picks the address and fields by channel type and posts them;
 * onAnswer decodes the reply, fills the lists, settles rcode and rmessage and signals completion.
 * The readers may replace a successful rcode with a refusal, and correctChannel may lift it again,
 * so their order matters. A failed request signals getStreamError instead.
 */
#include "client/media/StreamItem.h"

#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Schedule.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/Config.h"
#include "foundation/util/Trace.h"

#include <QDateTime>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Takes a number or its text: 6.9 gives 6 and " 6 " gives 6, while "6a", null and other kinds give
// 0.
int toInt(const QJsonValue& v)
{
    if (v.isDouble())
        return int(v.toDouble());
    if (v.isString())
        return v.toString().trimmed().toInt();
    return 0;
}

// A missing value or one that is not an array gives an empty list, so callers need no check of
// their own.
template <class T> RecordList<T> listOf(const QJsonValue& v)
{
    RecordList<T> list;
    const QJsonArray items = v.toArray();
    for (const QJsonValue& item : items)
        list.append(std::make_shared<T>(item));
    return list;
}

QString textOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Fifteen digits keep long numeric ids whole: 123456789012 stays as it is, where the default
    // six digits would give 1.23457e+11. Null, missing, array and object values give an empty
    // text.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? u"true"_s : u"false"_s;
    return QString();
}

} // namespace

// Returns without any event when there is no channel, when the type is CHANNEL_SN_TYPE_ID, or when
// a kind other than live has no program.
void StreamItem::getStream()
{
    bufferTime = 1;
    ads_content.reset();
    adsList.clear();
    if (!channel)
        return;

    const int type = channel->channel_type_id.value();
    // Types not matched below are requested as live.
    Kind kind = Kind::Live;
    QString url = Config::GLOBAL_PATH + u"play/channel"_s;
    if (type == ChannelServices::CHANNEL_SN_TYPE_ID)
        return;
    if (type == ChannelServices::CHANNEL_PROGRAM_TYPE_ID) {
        kind = Kind::Program;
        url = Config::GLOBAL_PATH + u"play/program"_s;
    } else if (type == ChannelServices::CHANNEL_VOD_TYPE_ID) {
        kind = Kind::Vod;
        url = Config::GLOBAL_PATH + u"play/content"_s;
    } else if (type == ChannelServices::CHANNEL_TVOD_TYPE_ID) {
        kind = Kind::TVod;
        url = Config::BASE_PATH + u"channel/play_tvod"_s;
    }
    if (kind != Kind::Live && !program)
        return;

    FieldMap fields;
    fields.insert(u"vcodec"_s, vcodec.value_or(QString()));
    fields.insert(u"channel_id"_s, channel->channel_id.value().toString());
    // The same id travels under a different key: "program_id" for the program kind, "content_id"
    // for vod and tvod.
    if (kind == Kind::Program)
        fields.insert(u"program_id"_s, program->program_id.value().toString());
    else if (kind != Kind::Live)
        fields.insert(u"content_id"_s, program->program_id.value().toString());

    // Indexed by the value of Kind, so the names must stay in the order of that enumeration.
    static const char* const kindNames[] = {"live", "vod", "tvod", "program"};
    qCInfo(lcTrace).noquote() << u"Play request "_s + QLatin1String(kindNames[int(kind)]) +
                                     u" at "_s +
                                     QDateTime::currentDateTime().toString(Qt::ISODateWithMs);

    // Both callbacks compare this number, so a newer getStream silences the answer and the failure
    // of an older one.
    const quint64 request = ++m_request;
    post(
        QUrl(url), fields,
        [this, request, kind](const QByteArray& body) {
            if (request == m_request)
                onAnswer(kind, body);
        },
        false,
        [this, request](const HttpFailure&) {
            if (request == m_request)
                dispatchPlain(getStreamError);
        },
        FailureReport::TraceOnly);
    dispatchPlain(getStreamProcessing);
}

void StreamItem::onAnswer(Kind kind, const QByteArray& body)
{
    // Masks "token" and every key naming a token or a password.
    traceAnswer(body, u"play"_s);
    // Anything but a JSON object becomes a refusal with rcode 0, so it takes the same path as a
    // refusal sent by the server and still ends in completion.
    const QJsonValue decoded = HttpUtil::responseJSON(body);
    const QJsonObject answer = decoded.isObject()
                                   ? decoded.toObject()
                                   : QJsonObject{{u"rcode"_s, 0},
                                                 {u"message"_s, u"illegal value"_s}};

    rcode = toInt(answer.value("rcode"_L1));
    if (rcode == 1) {
        token = textOf(answer.value("token"_L1));
        if (kind == Kind::Live)
            readLive(answer);
        else if (kind == Kind::Vod)
            readVodList(answer);
        else
            playList = listOf<Content>(answer.value("content_list"_L1));
        // Accepts a number or numeric text: "2.5" gives 2.5, while "abc" or a missing key leaves
        // the 1 set by getStream.
        const QJsonValue buffer = answer.value("buffer_time"_L1);
        if (buffer.isDouble())
            bufferTime = buffer.toDouble();
        else if (buffer.isString()) {
            bool ok = false;
            const double v = buffer.toString().trimmed().toDouble(&ok);
            if (ok)
                bufferTime = v;
        }
    } else {
        rmessage = textOf(answer.value("message"_L1));
    }

    // Has to follow readLive. A camera answer whose current schedule has no id gets rcode 6 there
    // and is set back to 1 here. It also runs for refusals, as they can carry the channel's real
    // type.
    if (kind == Kind::Live)
        correctChannel(answer);

    // The object is created once and then updated in place; an answer without coordinates empties
    // both texts.
    if (!weather)
        weather = std::make_shared<Weather>();
    weather->latitude = Text(textOf(answer.value("latitude"_L1)));
    weather->longitude = Text(textOf(answer.value("longitude"_L1)));

    if (kind == Kind::Live && answer.contains("direction_list"_L1) && channel)
        channel->direction_list = listOf<ArrowDirection>(answer.value("direction_list"_L1));

    // Sent for refusals as well, so listeners must look at rcode before using the lists.
    dispatchPlain(getStreamCompleted);
}

// Fills the play, related and ad lists, and may turn the server's success into a local refusal.
// The list stays filled even then.
void StreamItem::readVodList(const QJsonObject& answer)
{
    playList.clear();
    // The strictest item decides: purchase-required over sign-in, whatever their order.
    int strictest = Content::PRIVACY_OPEN;
    const QJsonArray items = answer.value("content_list"_L1).toArray();
    for (const QJsonValue& item : items) {
        auto content = std::make_shared<Content>(item);
        const int privacy = content->privacy.value();
        // Only the two named levels count, so an unknown privacy value cannot raise the result.
        // The comparison relies on purchase being numbered above sign-in, and sign-in above open.
        if ((privacy == Content::PRIVACY_SIGN_IN || privacy == Content::PRIVACY_PURCHASE) &&
            privacy > strictest)
            strictest = privacy;
        playList.append(std::move(content));
    }
    if (strictest == Content::PRIVACY_SIGN_IN) {
        rcode = -1;
        rmessage = NEED_LOGIN;
    } else if (strictest == Content::PRIVACY_PURCHASE) {
        rcode = -2;
        rmessage = NEED_PURCHASE;
    }

    relatedList = listOf<Product>(answer.value("related_list"_L1));
    for (const ProductPtr& product : std::as_const(relatedList)) {
        // A related entry without a product id takes its related content id, so it can still be
        // addressed.
        if (product->product_id.value().isEmpty())
            product->product_id = product->content_related_id.value();
    }
    // Without this key ads_content stays empty, as getStream reset it.
    if (answer.contains("ads_content"_L1))
        ads_content = std::make_shared<AdsContent>(answer.value("ads_content"_L1));
    adsList = listOf<AdsContent>(answer.value("ads_list"_L1));
}

// Wraps the live answer in a single Content, so live channels fill playList just as the other
// kinds do.
void StreamItem::readLive(const QJsonObject& answer)
{
    const QJsonValue nowValue = answer.value("schedule_now"_L1);
    // A value that is not an object is passed on as null, which leaves the schedule's fields
    // unset.
    const Schedule now(nowValue.isObject() ? nowValue : QJsonValue());
    const QJsonValue nextValue = answer.value("schedule_next"_L1);
    const Schedule next(nextValue.isObject() ? nextValue : QJsonValue());

    // Only a schedule_now object without an id counts as a gap in the programme; when the key is
    // missing, the answer stays a success. The message names the next start time if the next
    // schedule has an id.
    if (nowValue.isObject() && now.schedule_id.value().isEmpty()) {
        const LanguageManager& lang = LanguageManager::instance();
        if (nextValue.isObject() && !next.schedule_id.value().isEmpty())
            rmessage = lang.getTranslation(u"programnotavailablenexton"_s) +
                       next.start_time_text.value().toString();
        else
            rmessage = lang.getTranslation(u"programnotavailablenow"_s);
        rcode = 6;
    }

    auto item = std::make_shared<Content>(QJsonObject());
    item->content_id = Text(now.schedule_id.value().toString());
    item->title = Text(now.program_name.value().toString());
    item->video_duration = 0;
    item->product_code = Text(QString());
    item->price = 0;
    item->auth = 1;
    // The streams are read even when rcode was just set to 6, so they are in place if
    // correctChannel lifts that code.
    item->resList = listOf<Res>(answer.value("res_list"_L1));
    item->resListTemp = listOf<Res>(answer.value("res_list_temp"_L1));
    playList = RecordList<Content>{item};
}

void StreamItem::correctChannel(const QJsonObject& answer)
{
    if (!channel)
        return;
    // Fills in an alias only where the channel has none; an existing one is kept.
    if (channel->alias.value().isEmpty() && answer.contains("alias"_L1))
        channel->alias = Text(textOf(answer.value("alias"_L1)));
    const int type = toInt(answer.value("channel_type_id"_L1));
    // Other types, including a missing one read as 0, leave the channel's type, name and
    // description alone.
    if (type != ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID &&
        type != ChannelServices::CHANNEL_LINK_TYPE_ID)
        return;
    channel->channel_type_id = type;
    // The displayed name comes from the answer's alias and is overwritten even if the channel
    // already had a name.
    channel->channel_name = Text(textOf(answer.value("alias"_L1)));
    channel->channel_descr = Text(textOf(answer.value("channel_descr"_L1)));
    if (type == ChannelServices::CHANNEL_LINK_TYPE_ID)
        channel->link = Text(textOf(answer.value("link"_L1)));
    // A camera or link answer plays; it never lifts a sign-in or purchase refusal, and a
    // server's own refusal code other than 0 stands.
    if (rcode == 0 || rcode == 6)
        rcode = 1;
}
