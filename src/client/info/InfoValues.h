#pragma once

#include <QColor>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>

// Reading the loosely typed values of the information answers.
namespace InfoValues {

// A 24-bit RGB colour from a number or a decimal or "0x" hexadecimal text; none when the
// value is absent; black when it is present but no number.
std::optional<QColor> color(const QJsonValue& v);
// color(v), else the fallback.
QColor color(const QJsonValue& v, QRgb fallback);
// A colour as a style sheet reads it: a number, a colour name or "#RRGGBB", or "0x" hex;
// none for anything else.
std::optional<QColor> styleColor(const QJsonValue& v);
// JSON true, a non-zero number and the texts "true" and "1" are true; everything else false.
bool yesNo(const QJsonValue& v);
// 1 as a number or as the text "1".
bool isOne(const QJsonValue& v);
// A number or a decimal text; none for anything else.
std::optional<double> number(const QJsonValue& v);
// A text as it stands, a number in its shortest form, true/false; "" for the rest.
QString text(const QJsonValue& v);
// The text parsed strictly as a whole address: an http or https address with a host, else
// an invalid QUrl.
QUrl webAddress(const QString& text);

} // namespace InfoValues
