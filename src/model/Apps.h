#pragma once

#include <QJsonValue>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <memory>

// The edition record of the start-up answer.
// (Foundation form: the fields the request envelope reads; the record issue completes it.)
class Apps
{
public:
    Apps() = default;
    explicit Apps(const QJsonValue& value);

    QString apps_id;
    QString version;
    QString mobile_id;
    int status = 0;
    QString message;
    QStringList featureList;
    QProperty<int> font_size{0};
    QProperty<int> icon_size{0};
};

using AppsPtr = std::shared_ptr<Apps>;
