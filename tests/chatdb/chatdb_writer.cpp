// Saves chat rows without end: one message and one friend update per round, then prints
// the round number. The crash-safety test kills it in the middle.
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/SqlDataManager.h"
#include "chat/proxy/local/ChatMessageProxy.h"
#include "chat/proxy/local/ChatSchema.h"
#include "chat/proxy/local/FriendProxy.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdio>

// Takes the documents folder and the database name. There is no normal end: the exit codes are 2
// for missing arguments, 3 for a failed schema, 4 for a failed message save and 5 for a failed
// friend save.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("pelmatv.trace.info=false"));
    if (argc < 3)
        return 2;
    SqlDataManager* db = SqlDataManager::instance();
    // The version lives in memory only, so each start finds no stored version.
    db->setVersionStore(std::make_shared<MemoryIntegerStore>());
    db->setDocumentsFolder(QString::fromLocal8Bit(argv[1]));
    db->connectDataBase(QString::fromLocal8Bit(argv[2]));
    if (!ChatSchema::setUp())
        return 3;
    for (int round = 1;; ++round) {
        ChatMessageProxy message;
        message.chat_room_id = QStringLiteral("room@chat");
        // Round 1 gets id 2, round 4 gets 5 and round 5 gets 1 again.
        message.chat_message_id = QString::number(round % 5 + 1); // ids repeat, as they do
        message.chat_type = QStringLiteral("text");
        message.chat_message_body =
            QStringLiteral("<body>%1</body>").arg(round) + QString(500, QLatin1Char('x'));
        message.account_id = QStringLiteral("me");
        message.account_name = QStringLiteral("Me");
        message.timestamp = QString::number(round);
        if (!message.save().ok)
            return 4;
        FriendProxy buddy(QStringLiteral("f1"));
        // In the first round there is no row to load, so the key is set by hand.
        buddy.account_id = QStringLiteral("f1");
        buddy.count_unread = round;
        if (!buddy.save().ok)
            return 5;
        std::printf("saved %d\n", round);
        // A pipe is block buffered; without the flush the reader would see rounds late. The line
        // comes after both saves, so a round that was read has both its rows stored.
        std::fflush(stdout);
    }
}
