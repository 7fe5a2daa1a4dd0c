#include "foundation/model/PackageType.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

PackageType::PackageType(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(package_id, "package_id"_L1);
    r.text(package_nm, "package_nm"_L1);
    r.text(package_desc, "package_desc"_L1);
    r.text(package_img, "package_img"_L1);
    r.text(package_rate, "package_rate"_L1);
    r.text(package_curency, "package_curency"_L1);
    r.text(interval_value, "interval_value"_L1);
    r.text(interval_unit, "interval_unit"_L1);
    r.text(user_id, "user_id"_L1, Text());
    r.text(package_paid, "package_paid"_L1);
    r.list(channel_list, "channel"_L1);
}

QJsonObject PackageType::toStored() const
{
    return RecordWriter()
        .put("package_id"_L1, package_id)
        .put("package_nm"_L1, package_nm)
        .put("package_desc"_L1, package_desc)
        .put("package_img"_L1, package_img)
        .put("package_rate"_L1, package_rate)
        .put("package_curency"_L1, package_curency)
        .put("interval_value"_L1, interval_value)
        .put("interval_unit"_L1, interval_unit)
        .put("user_id"_L1, user_id)
        .put("package_paid"_L1, package_paid)
        .put("channel_list"_L1, channel_list)
        .object();
}
