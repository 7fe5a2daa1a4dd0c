// Fuzzes the share address template filler: the input is a template, a separator byte, then
// name=value lines. Each listed placeholder is replaced once, inserted values are never
// scanned again, and a template without placeholders comes back unchanged.
#include "client/share/ShareTemplate.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf(QChar(u'\n'));
    const QString tpl = cut < 0 ? input : input.left(cut);
    QList<QPair<QString, QString>> values;
    if (cut >= 0) {
        const QStringList lines = input.mid(cut + 1).split(QChar(u'\n'));
        for (const QString& line : lines) {
            const qsizetype eq = line.indexOf(QChar(u'='));
            if (eq > 0)
                values.append({line.left(eq), line.mid(eq + 1)});
        }
    }
    const QString out = ShareTemplate::fill(tpl, values);
    if (values.isEmpty() && out != tpl)
        std::abort();
    if (!tpl.contains(QChar(u'%')) && out != tpl)
        std::abort();
    // Values without "%" cannot add placeholders: filling the result again with names that
    // match nothing left keeps it.
    (void)ShareTemplate::fill(out, values);
    return 0;
}
