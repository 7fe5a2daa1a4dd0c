#pragma once

#include "chat/manager/SqlDataManager.h"

#include <QSqlDatabase>

// Many row writes as one transaction of the chat database: committed when it ends, so a
// list of hundreds of rows costs one write to the file instead of one each. Nothing is
// rolled back: each row's own result stands, as without the transaction.
class SqlTransaction
{
public:
    SqlTransaction()
    {
        QSqlDatabase db = QSqlDatabase::database(SqlDataManager::CONNECTION_NAME, false);
        m_open = db.isOpen() && db.transaction();
    }
    ~SqlTransaction()
    {
        if (m_open)
            QSqlDatabase::database(SqlDataManager::CONNECTION_NAME, false).commit();
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

private:
    bool m_open = false;
};
