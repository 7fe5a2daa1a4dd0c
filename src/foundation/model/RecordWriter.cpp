#include "foundation/model/RecordWriter.h"

#include <cmath>

QJsonValue RecordWriter::toStored(double d)
{
    // JSON has no not-a-number or infinity; these texts read back as the same values.
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("1e999") : QStringLiteral("-1e999");
    return d;
}
