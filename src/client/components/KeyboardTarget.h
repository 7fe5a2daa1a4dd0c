#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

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

// The one-line input that takes the typing of a target (a line edit, or a TextBox's inner
// field); none for text areas.
QLineEdit* lineInput(QObject* target);
// On devices a field that only the client's keyboards write: not typed into directly, yet
// still opened by its tap. Off devices a field is typed into (keyboardOnly false).
void setKeyboardOnly(QObject* target, bool keyboardOnly);
// Whether a field takes text at all: enabled, and editable or written by the keyboards only.
// A field that shows a fixed text (a read-only code, a disabled input) opens no keyboard.
bool takesText(const QObject* target);
// Calls tapped on every left-button release inside the field.
void onTap(QWidget* field, std::function<void()> tapped);
// Off devices a field's own Enter commits it as the keyboard's enter key would: commit gets
// the field's text. Tied to context (the field's input when none is given).
void onEnter(QObject* target, QObject* context, std::function<void(const QString&)> commit);

} // namespace KeyboardTarget
