#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The client's settings: an INI file (--config FILE, else the user's configuration folder),
// with environment overrides: key "service/domain" is overridden by PELMATV_SERVICE_DOMAIN.
class Settings
{
public:
    static Settings& instance();

    // Loads the file; an empty path means the default location. Returns false when a
    // file was named and could not be read.
    bool load(const QString& path = QString());
    QString fileName() const { return m_file; }
    static QString defaultFileName();
    // The --config argument of a command line, else empty.
    static QString configArgument(const QStringList& arguments);

    QString value(const QString& key, const QString& fallback = QString()) const;
    bool contains(const QString& key) const;
    // Set in memory only (tests and start-up).
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    void clear();

    static QString environmentName(const QString& key);

private:
    Settings() = default;
    QHash<QString, QString> m_values;
    QHash<QString, QString> m_overrides;
    QString m_file;
};
