#pragma once

#include <QLoggingCategory>

// The diagnostic trace of the client.
Q_DECLARE_LOGGING_CATEGORY(lcTrace)

namespace Trace {
// True for field or key names whose values must never reach the trace.
bool isSecretName(const QString& name);
// The masked form of a secret value.
QString mask(const QString& value);
// A JSON text with the values of secret keys masked; other text is returned as it is.
QString maskJsonText(const QByteArray& text);
} // namespace Trace
