/*
 * Authenticates the application and keeps the resulting record in apps, which isFeatureOn then
 * reads. auth clears the record, sends the request and announces processing; onAuthAnswer builds a
 * new record, fills its lists and announces completion. A failure sends HTTP_ERROR with
 * failedOperation set, and a failed auth puts no record in apps.
 */
#include "foundation/services/AppsServices.h"

#include "foundation/model/RecordReader.h"
#include "foundation/services/Config.h"
#include "foundation/util/Trace.h"

#include <QJsonArray>
#include <QUrl>

using namespace Qt::StringLiterals;

AppsServices* AppsServices::getInstance()
{
    static AppsServices* instance = new AppsServices;
    return instance;
}

void AppsServices::auth(const FieldMap& fields)
{
    // While an authentication runs there is no record, so the envelope sends the caller's
    // apps_id, version and mobile_id.
    apps.reset();
    HttpUtil::getInstance()->sendHttpRequest(
        QUrl(Config::GLOBAL_PATH + "apps/auth"_L1), fields, this,
        [this](const QByteArray& body) { onAuthAnswer(body); },
        [this](const HttpFailure& failure) {
            qCWarning(lcTrace).noquote() << QStringLiteral("Http Request had an error: ") +
                                                failure.text + QLatin1Char(' ') + failure.detail +
                                                QLatin1Char(' ') + QString::number(failure.status);
            // Set before the event, so a listener can tell which operation failed.
            failedOperation = Operation::Auth;
            dispatchEvent(Event(HTTP_ERROR));
        });
    dispatchEvent(Event(HTTP_PROCESSING));
}

void AppsServices::onAuthAnswer(const QByteArray& body)
{
    Trace::traceAnswer(body);
    const QJsonValue answer = HttpUtil::responseJSON(body);
    auto record = std::make_shared<Apps>(answer);

    // With other statuses the three lists stay as the Apps constructor left them, yet the answer
    // still counts as completed: listeners have to look at status.
    const int status = record->status;
    if (status == Apps::STATUS_READY || status == Apps::STATUS_SIGN_IN ||
        status == Apps::STATUS_SIGN_IN_SUBSCRIBE) {
        const QJsonObject o = answer.toObject();

        RecordList<ChannelCategory> categories;
        // A missing or mistyped list reads as an empty array, so the record gets an empty list
        // here.
        const QJsonArray categoryArray = o.value("category_list"_L1).toArray();
        for (const QJsonValue& v : categoryArray) {
            if (!v.isObject())
                continue; // nothing to show for a null or a scalar
            auto category = std::make_shared<ChannelCategory>(v);
            // Categories with another show_tab_menu value are left out of the record.
            if (category->show_tab_menu == 1)
                categories.append(std::move(category));
        }
        record->channelCategoryList.setValue(std::move(categories));

        RecordList<ScheduleType> types;
        const QJsonArray typeArray = o.value("schedule_type_list"_L1).toArray();
        for (const QJsonValue& v : typeArray)
            if (v.isObject())
                types.append(std::make_shared<ScheduleType>(v));
        record->scheduleTypeList.setValue(std::move(types));

        QStringList features;
        const QJsonArray featureArray = o.value("feature_list"_L1).toArray();
        for (const QJsonValue& v : featureArray) {
            // An entry that is not an object yields an undefined feature_id; ids that come out
            // empty are skipped.
            const Text id = RecordReader::toText(v.toObject().value("feature_id"_L1), Text());
            if (!id.isEmpty())
                features.append(id);
        }
        record->featureList.setValue(std::move(features));
    }

    // Published only when its lists are filled, and before the event, so a listener of
    // HTTP_COMPLETED finds the whole record.
    apps = record;
    dispatchEvent(Event(HTTP_COMPLETED));
}

bool AppsServices::isFeatureOn(const QString& featureId) const
{
    const Apps* record = apps.get();
    if (!record)
        return false;
    // The list may be unset; a feature then counts as off, as it does while there is no record.
    const std::optional<QStringList> features = record->featureList.value();
    return features && features->contains(featureId);
}

void AppsServices::onFailure(const HttpFailure& failure, Operation operation)
{
    HttpUtil::traceFailure(failure);
    failedOperation = operation;
    dispatchEvent(Event(HTTP_ERROR));
}
