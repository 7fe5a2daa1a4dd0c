#pragma once

#include "foundation/services/RequestingService.h"

#include <QObject>
#include <QString>

// The referral programme: a referral code, a member's registration, the programme's
// statistics and its introduction. Every operation dispatches "HTTPProcessing" after
// sending and an HttpUtilEvent carrying the decoded answer; it keeps no state.
class ArmyServices : public RequestingService
{
    Q_OBJECT
public:
    static ArmyServices* getInstance();
    explicit ArmyServices(QObject* parent = nullptr);

    void saveReferenceCode(const FieldMap& params);
    void submitRefererRegistration(const FieldMap& params);
    void getReferenceStatistic(const FieldMap& params);
    void getReferenceIntroduction(const FieldMap& params = {});

    // The encryption_key of a referral code: MD5, as 32 lower-case hex digits, of the UTF-8
    // of the four signing texts (settings "referral/signing_text_1" to "_4", shared with
    // the programme's server) interleaved with the application id, the mobile id and the
    // code. Empty when a signing text is not configured.
    static QString requestSignature(const QString& appsId, const QString& mobileId,
                                    const QString& code);

private:
    void send(const QString& path, const FieldMap& params, const QString& completion);
};
