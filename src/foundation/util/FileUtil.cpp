#include "foundation/util/FileUtil.h"

#include "foundation/services/Settings.h"
#include "foundation/util/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {

QString folder(const QString& setting, QStandardPaths::StandardLocation location)
{
    const QString configured = Settings::instance().value(setting);
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QStandardPaths::writableLocation(location);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

constexpr qint64 kMaxUtfBytes = 0xFFFF;

} // namespace

namespace FileUtil {

QString documentsDirectory()
{
    return folder(QStringLiteral("storage/documents_dir"), QStandardPaths::DocumentsLocation);
}

QString cacheDirectory()
{
    return folder(QStringLiteral("storage/cache_dir"), QStandardPaths::CacheLocation);
}

QString applicationStorageDirectory()
{
    return folder(QStringLiteral("storage/data_dir"), QStandardPaths::AppDataLocation);
}

bool isApkExist(const QString& id)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)*$"));
    if (!plainName.match(id).hasMatch())
        return false;
    return QFileInfo(QStringLiteral("/data/data/") + id).isDir();
}

std::optional<QString> readUTF(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxUtfBytes + 2) {
        setError(error, QStringLiteral("file is larger than a length-prefixed text can be"));
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    if (data.size() < 2) {
        setError(error, QStringLiteral("file is too short for its length prefix"));
        return std::nullopt;
    }
    const int count = (quint8(data[0]) << 8) | quint8(data[1]);
    if (data.size() != count + 2) {
        setError(error, QStringLiteral("length prefix %1 does not match the %2 bytes that follow")
                            .arg(count)
                            .arg(data.size() - 2));
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data.mid(2));
    if (utf8.hasError()) {
        setError(error, QStringLiteral("text is not valid UTF-8"));
        return std::nullopt;
    }
    return text;
}

bool writeUTF(const QString& path, const QString& text, QString* error)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxUtfBytes) {
        setError(error, QStringLiteral("text of %1 bytes is too long").arg(bytes.size()));
        return false;
    }
    QByteArray data;
    data.reserve(bytes.size() + 2);
    data.append(char((bytes.size() >> 8) & 0xFF));
    data.append(char(bytes.size() & 0xFF));
    data.append(bytes);
    return PrivateFiles::write(path, data, false, error);
}

} // namespace FileUtil
