#pragma once

#include <QJsonValue>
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
// The most of an answer the trace writes.
constexpr qsizetype ANSWER_CAP = 64 * 1024;
// Writes an answer to the trace, masked and capped, and only when the trace is on (masking
// a large answer costs several decodings of it).
void traceAnswer(const QByteArray& body, const QString& operation = QString());
// The same for an answer already decoded (bytes: its size as received): nothing is decoded
// again, and only the part written is masked.
void traceAnswer(const QJsonValue& decoded, qsizetype bytes, const QString& operation = QString());
} // namespace Trace
