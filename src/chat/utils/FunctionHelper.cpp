#include "chat/utils/FunctionHelper.h"

bool FunctionHelper::StringIsEmpty(const std::optional<QString>& text)
{
    if (!text)
        return true;
    QString rest = *text;
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        rest.remove(blank, 1);
    return rest.isEmpty();
}
