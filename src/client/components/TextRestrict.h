#pragma once

#include <QString>

// The restrict notation of the text fields: a list of characters and ranges ("0-9",
// "A-Za-z"); "^" switches between accepting and excluding the characters that follow
// (a leading "^" accepts everything but what is listed); "\" takes the next character as
// it is ("\-", "\^", "\\"). The empty restriction accepts everything.
namespace TextRestrict {

bool accepts(const QString& restrict, QChar c);
// The text without the characters that the restriction does not accept.
QString filter(const QString& restrict, const QString& text);

} // namespace TextRestrict
