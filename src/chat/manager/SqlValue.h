#pragma once

#include <QVariant>
#include <optional>

// A value handed to the database: a text or a number, or absent (no value at all, not even
// the empty text). Absent is kept apart from the empty text on purpose.
using SqlValue = std::optional<QVariant>;
