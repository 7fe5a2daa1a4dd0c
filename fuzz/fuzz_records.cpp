// Fuzzes the construction rule through every record class: any JSON value builds a record
// without crashing, and a rebuilt record's stored copy builds a record with the same copy.
#include "foundation/model/Ads.h"
#include "foundation/model/AdsContent.h"
#include "foundation/model/Apps.h"
#include "foundation/model/ArrowDirection.h"
#include "foundation/model/Channel.h"
#include "foundation/model/ChannelCategory.h"
#include "foundation/model/Chat.h"
#include "foundation/model/Comment.h"
#include "foundation/model/Content.h"
#include "foundation/model/ContentRelated.h"
#include "foundation/model/Crew.h"
#include "foundation/model/CrewCategory.h"
#include "foundation/model/Customer.h"
#include "foundation/model/FormItem.h"
#include "foundation/model/Genre.h"
#include "foundation/model/Menu.h"
#include "foundation/model/PackageType.h"
#include "foundation/model/PaymentFieldsModel.h"
#include "foundation/model/PaymentProviderModel.h"
#include "foundation/model/PaymentType.h"
#include "foundation/model/Photo.h"
#include "foundation/model/Product.h"
#include "foundation/model/Program.h"
#include "foundation/model/ProgramCategory.h"
#include "foundation/model/Promo.h"
#include "foundation/model/RefererUser.h"
#include "foundation/model/Res.h"
#include "foundation/model/Schedule.h"
#include "foundation/model/ScheduleType.h"
#include "foundation/model/Share.h"
#include "foundation/model/SubscriptionModel.h"
#include "foundation/model/Survey.h"
#include "foundation/model/SurveyQuestion.h"
#include "foundation/model/TVod.h"
#include "foundation/model/Trailer.h"
#include "foundation/model/Weather.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

namespace {
QByteArray text(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A field whose key differs from its name comes back at its fallback from a stored copy (stored
// files rely on that form), so the first rebuild may lose such fields; from then on a stored
// copy must rebuild to itself.
template <class R> void roundTrip(const QJsonValue& v)
{
    const R first(v);
    const R second{QJsonValue(first.toStored())};
    const QJsonObject stored = second.toStored();
    const R third{QJsonValue(stored)};
    if (text(third.toStored()) != text(stored))
        std::abort();
}

template <class... R> void all(const QJsonValue& v)
{
    (roundTrip<R>(v), ...);
}

// The value and the objects nested in it (a whole answer holds its records in lists).
void collect(const QJsonValue& v, int depth, QList<QJsonValue>& out)
{
    if (out.size() >= 64)
        return;
    out.append(v);
    if (depth == 0)
        return;
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.value().isObject() || it.value().isArray())
                collect(it.value(), depth - 1, out);
    } else if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            if (e.isObject())
                collect(e, depth - 1, out);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    QList<QJsonValue> values;
    collect(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()), 3, values);
    for (const QJsonValue& v : values) {
        all<Ads, AdsContent, Apps, ArrowDirection, Channel, ChannelCategory, Chat, Comment, Content,
            ContentRelated, Crew, CrewCategory, Customer, FormItem, Genre, Menu, PackageType,
            PaymentFieldsModel, PaymentProviderModel, PaymentType, Photo, Product, Program,
            ProgramCategory, Promo, RefererUser, Res, Schedule, ScheduleType, Share,
            SubscriptionModel, Survey, SurveyQuestion, TVod, Trailer, Weather>(v);
    }
    return 0;
}
