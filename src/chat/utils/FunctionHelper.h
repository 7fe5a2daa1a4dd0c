#pragma once

#include <QString>
#include <optional>

// Small text tests of the chat module.
class FunctionHelper
{
public:
    // True when the text is absent, or empty once its first blank is removed: "" and " " are
    // empty, "  " and "a" are not.
    static bool StringIsEmpty(const std::optional<QString>& text);
};
