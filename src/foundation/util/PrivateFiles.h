#pragma once

#include <QByteArray>
#include <QString>

// Files the client keeps under its data, documents and cache folders hold the user's
// details and messages: they are the owner's alone (files 0600, the folders made 0700).
namespace PrivateFiles {

// Makes the folder and any missing parents; the folders it makes are the owner's only.
bool makeFolder(const QString& path);
// Replaces the file at once (a temporary file renamed over it), the owner's only. With
// `durable`, the file and then its folder are flushed to disk before it returns, so the
// write outlives a power cut.
bool write(const QString& path, const QByteArray& data, bool durable, QString* error = nullptr);
// For a file another library opens (a database): made empty where there is none, and
// narrowed to the owner where an older run left it open to others.
bool createFile(const QString& path);
// Flushes a folder's entries (a rename or a new file in it) to disk.
bool syncFolder(const QString& path);

} // namespace PrivateFiles
