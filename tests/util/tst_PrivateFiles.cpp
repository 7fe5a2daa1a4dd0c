// What the client stores is the owner's alone (files 0600, the folders it makes 0700), the
// picture cache is replaced whole, and the user's state reaches the disk: file, then folder.
#include "chat/manager/MemoryIntegerStore.h"
#include "chat/manager/SqlDataManager.h"
#include "foundation/platform/KeyValueStore.h"
#include "foundation/util/FileUtil.h"
#include "foundation/util/ImageUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonValue>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The paths flushed to disk, in order: fsync and fdatasync of this process are seen here.
QStringList& synced()
{
    static QStringList paths;
    return paths;
}
void noteSync(int fd)
{
    synced() << QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}
} // namespace

extern "C" int fsync(int fd)
{
    noteSync(fd);
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}
extern "C" int fdatasync(int fd)
{
    noteSync(fd);
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}

namespace {
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The file's inode: a file replaced whole gets another.
quint64 inodeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}
} // namespace

class TestPrivateFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { synced().clear(); }

    // A value, the menu's raw answer, a rewrite of a file an older run left open to all.
    void userStateIsPrivateAndDurable()
    {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data/store"));
        KeyValueStore store(dir);
        QVERIFY(store.set(QStringLiteral("customer"), QJsonValue(QStringLiteral("e-mail")), true));
        QCOMPARE(modeOf(root.filePath(QStringLiteral("data"))), 0700);
        QCOMPARE(modeOf(dir), 0700);
        const QStringList files = QDir(dir).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString file = QDir(dir).filePath(files.first());
        QCOMPARE(modeOf(file), 0600);
        // The file is flushed, then the folder holding its new name.
        const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
        QVERIFY2(synced().size() >= 2 && synced().last() == canonicalDir,
                 qPrintable(synced().join(QLatin1Char(' '))));
        QVERIFY(synced().at(synced().size() - 2).startsWith(canonicalDir + QLatin1Char('/')));

        QVERIFY(QFile::setPermissions(file, QFile::Permissions(0x6644)));
        QCOMPARE(modeOf(file), 0644);
        synced().clear();
        QVERIFY(store.set(QStringLiteral("customer"), QJsonValue(QStringLiteral("phone"))));
        QCOMPARE(modeOf(file), 0600);
        QVERIFY(!synced().contains(canonicalDir)); // a value of less weight: the folder is not waited for

        synced().clear();
        store.setBytes(QStringLiteral("menu"), QByteArray("{\"menu\":[]}"));
        QCOMPARE(store.bytes(QStringLiteral("menu")).value_or(QByteArray()), QByteArray("{\"menu\":[]}"));
        for (const QString& f : QDir(dir).entryList(QDir::Files))
            QCOMPARE(modeOf(QDir(dir).filePath(f)), 0600);
        QVERIFY2(!synced().isEmpty() && synced().last() == canonicalDir,
                 qPrintable(synced().join(QLatin1Char(' '))));
    }

    // A value its entry already holds is not written again, neither after it was set nor
    // after it was read; another value is.
    void sameValueIsNotWrittenAgain()
    {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("store"));
        const QString key = QStringLiteral("seekTime");
        QString file;
        {
            KeyValueStore store(dir);
            QVERIFY(store.set(key, QJsonValue(0)));
            file = QDir(dir).filePath(QDir(dir).entryList(QDir::Files).value(0));
            const quint64 first = inodeOf(file);
            QVERIFY(first != 0);
            QVERIFY(store.set(key, QJsonValue(0)));
            QCOMPARE(inodeOf(file), first);
            QVERIFY(store.set(key, QJsonValue(12.5)));
            QVERIFY(inodeOf(file) != first);
        }
        KeyValueStore again(dir);
        QCOMPARE(again.get(key), std::optional<QJsonValue>(12.5));
        const quint64 read = inodeOf(file);
        QVERIFY(again.set(key, QJsonValue(12.5)));
        QCOMPARE(inodeOf(file), read);
        QVERIFY(again.set(key, QJsonValue(12.5), true)); // asked to be on disk: written
        QVERIFY(inodeOf(file) != read);
    }

    // The picture cache and the editions' text files: whole files, the owner's only. A
    // reader of the old picture still reads all of it while the new one replaces it.
    void cacheFilesAreReplacedWhole()
    {
        QTemporaryDir root;
        const QString file = root.filePath(QStringLiteral("cache/pictures/a.png"));
        QVERIFY(ImageUtil::saveImageToDisc(file, QByteArray(4096, 'a')));
        QCOMPARE(modeOf(file), 0600);
        QCOMPARE(modeOf(root.filePath(QStringLiteral("cache/pictures"))), 0700);
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(ImageUtil::saveImageToDisc(file, QByteArray(10, 'b')));
        QCOMPARE(old.readAll(), QByteArray(4096, 'a'));
        QFile now(file);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), QByteArray(10, 'b'));

        const QString text = root.filePath(QStringLiteral("documents/edition.txt"));
        QVERIFY(FileUtil::writeUTF(text, QStringLiteral("hotel")));
        QCOMPARE(modeOf(text), 0600);
    }

    // The chat's database and its journal; a commit is flushed with its journal's removal.
    void chatDatabaseIsPrivateAndDurable()
    {
        QTemporaryDir root;
        SqlDataManager* db = SqlDataManager::instance();
        db->setDocumentsFolder(root.filePath(QStringLiteral("documents")));
        db->setVersionStore(std::make_shared<MemoryIntegerStore>());
        db->connectDataBase(QStringLiteral("com.example.app"));
        QVERIFY(db->doRawQuery(QStringLiteral("CREATE TABLE m (body TEXT)")).ok);
        QVERIFY(db->doRawQuery(QStringLiteral("INSERT INTO m VALUES ('hello')")).ok);
        QCOMPARE(modeOf(root.filePath(QStringLiteral("documents"))), 0700);
        QCOMPARE(modeOf(db->databasePath()), 0600);
        const SqlQueryResult mode = db->doRawQuery(QStringLiteral("PRAGMA synchronous"));
        QVERIFY(mode.ok && !mode.rows.isEmpty());
        QCOMPARE(mode.rows.first().first().toInt(), 3); // EXTRA: the folder after the journal
        const QString folder = QFileInfo(db->databasePath()).canonicalPath();
        QVERIFY2(synced().contains(folder), qPrintable(synced().join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_PrivateFiles.moc"
