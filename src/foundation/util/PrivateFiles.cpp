/*
 * Creates folders and files that only their owner can open, and replaces file contents in one
 * step. write makes the folder, fills a temporary file and renames it over the target; createFile
 * only makes sure that a file exists with closed permissions.
 */
#include "foundation/util/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Equal to modes 0600 and 0700; a folder needs the execute bit to be entered.
constexpr QFileDevice::Permissions OwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

namespace PrivateFiles {

bool makeFolder(const QString& path)
{
    // Collects missing folders outermost first: for "/a/b/c" with only "/a" present, "/a/b" then
    // "/a/b/c". Existing folders keep their permissions.
    QStringList missing;
    for (QFileInfo at(QDir::cleanPath(QDir(path).absolutePath())); !at.exists();
         at = QFileInfo(at.absolutePath())) {
        missing.prepend(at.absoluteFilePath());
        if (at.isRoot() || at.absolutePath() == at.absoluteFilePath())
            break;
    }
    for (const QString& folder : std::as_const(missing)) {
        // A failed mkdir is fine if someone else made the folder meanwhile.
        if (!QDir().mkdir(folder, OwnerFolder) && !QFileInfo(folder).isDir())
            return false;
    }
    // Also catches a plain file at path, for which the loop above finds nothing missing.
    return QFileInfo(path).isDir();
}

bool syncFolder(const QString& path)
{
    // The rename is recorded in the folder, so syncing the file alone does not make it last.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool write(const QString& path, const QByteArray& data, bool durable, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!makeFolder(folder)) {
        setError(error, QStringLiteral("cannot create folder ") + folder);
        return false;
    }
    // Until commit renames the temporary file, the old one stays untouched. flush must precede
    // fsync, which cannot see data still in Qt's buffer.
    QSaveFile file(path);
    // The temporary file takes the old file's permissions otherwise.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerFile) ||
        file.write(data) != data.size() || !file.flush() ||
        (durable && ::fsync(file.handle()) != 0) || !file.commit()) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    // The new file is already in place here; false means only that it may not survive a power
    // loss.
    if (durable && !syncFolder(folder)) {
        setError(error, QStringLiteral("cannot flush folder ") + folder);
        return false;
    }
    return true;
}

bool createFile(const QString& path)
{
    if (QFileInfo::exists(path)) {
        QFile file(path);
        constexpr QFileDevice::Permissions others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Mode 0644 is reduced to 0600, while 0400 stays as it is.
        return !(file.permissions() & others) || file.setPermissions(OwnerFile);
    }
    if (!makeFolder(QFileInfo(path).absolutePath()))
        return false;
    // O_EXCL fails if a file appeared since the check, which the next test counts as success.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QFileInfo::exists(path);
    ::close(fd);
    return true;
}

} // namespace PrivateFiles
