#pragma once

#include <QStringList>

// The schema of the chat database as a whole: the set-up after opening it and the wipe at
// sign-out.
class ChatSchema
{
public:
    // The table names in the order of the set-up.
    static QStringList tableNames();

    // Creates the six tables; drops and recreates them when the installed version is older
    // than the current one, then stores the current version. A file whose tables lack
    // columns of the current schema is set aside and started afresh. False when a step failed.
    static bool setUp();

    // Drops every table and sets the schema up again, then checks that the six tables exist
    // and are empty. When any of that fails, the file is deleted and created anew, so no row
    // of the previous customer survives. False only when even that failed.
    static bool wipe();

private:
    static bool isEmptyAndComplete();
};
