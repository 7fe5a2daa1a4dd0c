/*
 * Keeps settings in two maps, one filled from the INI file by load and one by set, and lets
 * environment variables stand between them. A lookup takes the first source that has the key: the
 * value set in memory, the environment, the file, then the caller's fallback.
 */
#include "foundation/services/Settings.h"

#include "foundation/util/Trace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

Settings& Settings::instance()
{
    static Settings s;
    return s;
}

QString Settings::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/pelmatv.ini");
}

QString Settings::configArgument(const QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The first match wins. A closing "--config" with nothing after it is passed over, which
        // leaves the result empty and so selects the default file in load.
        if (a == QLatin1String("--config") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        // The prefix is 9 characters long, so "--config=a.ini" gives "a.ini".
        if (a.startsWith(QLatin1String("--config=")))
            return a.mid(9);
    }
    return QString();
}

bool Settings::load(const QString& path)
{
    const bool named = !path.isEmpty();
    m_file = named ? path : defaultFileName();
    // Only the file's values are dropped; those made with set survive a reload.
    m_values.clear();
    if (!QFileInfo::exists(m_file)) {
        if (named)
            qCWarning(lcTrace) << "settings file not found:" << m_file;
        // A missing default file is a normal start with no values, while a missing named file is a
        // failure.
        return !named;
    }
    QSettings ini(m_file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        qCWarning(lcTrace) << "settings file could not be read:" << m_file;
        return false;
    }
    for (const QString& key : ini.allKeys()) {
        // An unquoted value with commas reads as a list: give it back as written.
        const QVariant v = ini.value(key);
        m_values.insert(key, v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                                  : v.toString());
    }
    return true;
}

QString Settings::environmentName(const QString& key)
{
    // "a/b" and "a.b" both become A_B, so keys that differ only in these separators share one
    // variable.
    QString name = key.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("PELMATV_") + name;
}

QString Settings::value(const QString& key, const QString& fallback) const
{
    if (auto it = m_overrides.constFind(key); it != m_overrides.constEnd())
        return *it;
    const QByteArray env = qgetenv(environmentName(key).toLatin1().constData());
    // Tests for null rather than empty, so a variable set to empty text still overrides the file.
    if (!env.isNull())
        return QString::fromUtf8(env);
    return m_values.value(key, fallback);
}

bool Settings::contains(const QString& key) const
{
    return m_overrides.contains(key) || qEnvironmentVariableIsSet(environmentName(key).toLatin1().constData()) ||
           m_values.contains(key);
}

void Settings::set(const QString& key, const QString& value)
{
    m_overrides.insert(key, value);
}

// An environment variable for the key still answers afterwards.
void Settings::remove(const QString& key)
{
    m_overrides.remove(key);
    m_values.remove(key);
}

void Settings::clear()
{
    m_overrides.clear();
    m_values.clear();
}
