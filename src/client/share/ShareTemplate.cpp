/*
 * Fills a template by walking it from one percent sign to the next and copying the text between
 * them straight through.
 */
#include "client/share/ShareTemplate.h"

namespace ShareTemplate {

QString fill(const QString& tpl, const QList<QPair<QString, QString>>& values)
{
    QString out;
    out.reserve(tpl.size());
    qsizetype i = 0;
    while (i < tpl.size()) {
        const qsizetype open = tpl.indexOf(QLatin1Char('%'), i);
        if (open < 0) {
            out += QStringView(tpl).mid(i);
            break;
        }
        out += QStringView(tpl).mid(i, open - i);
        const qsizetype close = tpl.indexOf(QLatin1Char('%'), open + 1);
        bool replaced = false;
        if (close > open) {
            const QString name = tpl.mid(open, close - open + 1);
            for (const auto& [placeholder, value] : values) {
                if (placeholder == name) {
                    out += value;
                    i = close + 1;
                    replaced = true;
                    break;
                }
            }
        }
        // Only the first percent sign is copied, since the second may open a listed name: in "50%
        // off %title%" the span "% off %" is not listed, and the scan goes on to find "%title%".
        if (!replaced) {
            out += QLatin1Char('%');
            i = open + 1;
        }
    }
    return out;
}

} // namespace ShareTemplate
