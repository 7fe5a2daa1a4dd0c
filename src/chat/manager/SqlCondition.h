#pragma once

#include "chat/manager/SqlValue.h"

#include <QList>
#include <QString>

// One condition: column, operator ("=" in the chat) and value. A list joins them with AND.
struct SqlCondition
{
    QString field;
    QString op;
    SqlValue value;
};

using SqlConditions = QList<SqlCondition>;
