#pragma once

#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <QtNumeric>
#include <memory>

// A programme or on-demand item to play, with its price and payment status.
class Program
{
public:
    Program() = default;
    explicit Program(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Program(const Program& other) : Program(QJsonValue(other.toStored())) {}
    Program& operator=(const Program&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> program_id;
    QProperty<Text> program_name;
    QProperty<Text> program_descr;
    QProperty<Text> program_category_id;
    QProperty<Text> thumbnail;
    QProperty<double> countofvideos{qQNaN()};
    QProperty<double> duration{qQNaN()};
    QProperty<Text> category_name;
    QProperty<Text> currency;
    QProperty<double> price{qQNaN()};
    // "Pay" or "Free" when the server gives none.
    QProperty<Text> payment_status;
    QProperty<Text> video_url;
};

using ProgramPtr = std::shared_ptr<Program>;
