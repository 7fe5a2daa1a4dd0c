#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// (Foundation form; the record issue completes it.)
class RefererUser
{
public:
    RefererUser() = default;
    explicit RefererUser(const QJsonValue& value)
    {
        referer_id = value.toObject().value(QLatin1String("referer_id")).toVariant().toString();
    }
    // The stored copy: public fields under their names.
    QJsonObject toStored() const { return {{QStringLiteral("referer_id"), referer_id}}; }

    QString referer_id;
};

using RefererUserPtr = std::shared_ptr<RefererUser>;
