#pragma once

#include <QString>

#include <optional>

// Files of the device: the client's folders, installed applications and the short
// length-prefixed text files that editions share.
namespace FileUtil {

// The user's documents folder ("storage/documents_dir" overrides it).
QString documentsDirectory();
// The platform's cache folder ("storage/cache_dir").
QString cacheDirectory();
// The application's own storage folder ("storage/data_dir").
QString applicationStorageDirectory();

// True when "/data/data/<id>" is a directory, i.e. the application id is installed.
// An id that is not a plain application name (separators, "..") is never installed.
bool isApkExist(const QString& id);

// Reads a file holding one text as a 16-bit big-endian byte count and that many bytes of
// UTF-8. A missing, short, overlong or undecodable file gives none and sets error.
std::optional<QString> readUTF(const QString& path, QString* error = nullptr);
// Replaces the file with the text in that form. False (and error) when the text is longer
// than 65535 bytes or the file cannot be written.
bool writeUTF(const QString& path, const QString& text, QString* error = nullptr);

} // namespace FileUtil
