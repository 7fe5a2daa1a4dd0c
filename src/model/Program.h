#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// (Foundation form; the record issue completes it.)
class Program
{
public:
    Program() = default;
    explicit Program(const QJsonValue& value)
    {
        program_id = value.toObject().value(QLatin1String("program_id")).toVariant().toString();
    }
    // The stored copy: public fields under their names.
    QJsonObject toStored() const { return {{QStringLiteral("program_id"), program_id}}; }

    QString program_id;
};

using ProgramPtr = std::shared_ptr<Program>;
