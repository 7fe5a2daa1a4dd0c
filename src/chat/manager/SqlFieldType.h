#pragma once

#include <QString>

// The column type words of the chat tables. INTEGER is SQLite's word for a row id with
// AUTOINCREMENT; TEXT and VARCHAR both give text affinity.
namespace SqlFieldType {
inline const QString TEXT = QStringLiteral("TEXT");
inline const QString INT = QStringLiteral("INTEGER");
inline const QString VARCHAR = QStringLiteral("VARCHAR");
} // namespace SqlFieldType
