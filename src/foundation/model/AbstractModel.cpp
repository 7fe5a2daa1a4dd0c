#include "foundation/model/AbstractModel.h"

#include "foundation/model/RecordReader.h"
#include "foundation/util/Trace.h"

void AbstractModel::autoFillValuesByObject(const QJsonObject& source)
{
    for (auto it = source.constBegin(); it != source.constEnd(); ++it) {
        qCInfo(lcTrace).noquote() << "field name:" << it.key();
        if (Text* f = field(it.key())) {
            const QJsonValue v = it.value();
            // An object or array is no text: such a value is skipped.
            if (!v.isObject() && !v.isArray())
                *f = RecordReader::toText(v);
        }
    }
}
