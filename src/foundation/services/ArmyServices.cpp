/*
 * Each public call hands a fixed path, the caller's fields and the name of a completion event to
 * send, which posts under Config::BASE_PATH and then announces the processing event. Separately,
 * requestSignature computes a value from the settings; callers have to put it into the fields
 * themselves, since no call here does so for them. BASE_PATH must be set before the first request.
 */
#include "foundation/services/ArmyServices.h"

#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/Config.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QCryptographicHash>
#include <QUrl>

ArmyServices* ArmyServices::getInstance()
{
    static ArmyServices* instance = new ArmyServices;
    return instance;
}

ArmyServices::ArmyServices(QObject* parent) : RequestingService(parent) {}

QString ArmyServices::requestSignature(const QString& appsId, const QString& mobileId,
                                       const QString& code)
{
    const Settings& s = Settings::instance();
    QString texts[4];
    for (int i = 0; i < 4; ++i) {
        const QString key = QStringLiteral("referral/signing_text_%1").arg(i + 1);
        // One missing key ends the whole computation, so a caller must be ready for empty text; i
        // = 0 looks up "referral/signing_text_1".
        if (!s.contains(key)) {
            // Unsigned rather than signed with a guess; the server refuses it.
            qCWarning(lcTrace).noquote()
                << QStringLiteral("Referral signing text not configured: ") + key;
            return QString();
        }
        texts[i] = s.value(key);
    }
    // The order is part of the result and no separators are added: signing texts a, b, c, d with
    // the values X, Y, Z hash the text aXbYcZd.
    const QString joined = texts[0] + appsId + texts[1] + mobileId + texts[2] + code + texts[3];
    return QString::fromLatin1(
        QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Md5).toHex());
}

void ArmyServices::send(const QString& path, const FieldMap& params, const QString& completion)
{
    post(QUrl(Config::BASE_PATH + path), params, carrying(completion));
    dispatchPlain(HTTP_PROCESSING);
}

void ArmyServices::saveReferenceCode(const FieldMap& params)
{
    send(QStringLiteral("army/save_reference_code"), params,
         QStringLiteral("HTTPSaveReferenceCodeCompleted"));
}

void ArmyServices::submitRefererRegistration(const FieldMap& params)
{
    send(QStringLiteral("army/register_referer_user"), params,
         QStringLiteral("HTTPRefererRegistrationCompleted"));
}

void ArmyServices::getReferenceStatistic(const FieldMap& params)
{
    send(QStringLiteral("army/reference_history"), params,
         QStringLiteral("HTTPReferenceStatisticCompleted"));
}

void ArmyServices::getReferenceIntroduction(const FieldMap& params)
{
    send(QStringLiteral("army/introduction"), params,
         QStringLiteral("HTTPReferenceIntroductionCompleted"));
}
