#pragma once

#include <QString>

class QObject;

// What the client's on-screen keyboards read from the field they edit. A target is any
// object with the properties "text", "prompt", "displayAsPassword" and "restrict"
// (TextBox and TextBoxArea are the client's own); missing properties read as empty.
namespace KeyboardTarget {

inline const QString NUMBER_PAGE = QStringLiteral("number");
inline const QString LOWERCASE_PAGE = QStringLiteral("lowercase");

// The page a keyboard opens on: "number" for a restriction of exactly "0-9", else
// "lowercase" (also without a target).
QString pageFor(const QObject* target);

QString text(const QObject* target);
// Writes the text into the target (no restriction applies to what the keyboards write).
void setText(QObject* target, const QString& text);
QString prompt(const QObject* target);
bool displayAsPassword(const QObject* target);

} // namespace KeyboardTarget
