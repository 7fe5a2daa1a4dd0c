#include "foundation/manager/LanguageManager.h"

#include "foundation/platform/KeyValueStore.h"
#include "foundation/util/Trace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
const QString kLanguageKey = QStringLiteral("kavro-language");
} // namespace

LanguageManager& LanguageManager::instance()
{
    static LanguageManager manager;
    return manager;
}

LanguageManager::LanguageManager()
    : availableLanguage(getLanguages()), m_chain{defaultLanguage().value}
{
}

QList<Language> LanguageManager::getLanguages()
{
    return {{QStringLiteral("English"), QStringLiteral("en_US")},
            {QStringLiteral("Bahasa"), QStringLiteral("ja_JP")},
            {QStringLiteral("Spanish"), QStringLiteral("es_ES")}};
}

Language LanguageManager::defaultLanguage()
{
    return {QStringLiteral("Eng"), QStringLiteral("en_US")};
}

void LanguageManager::saveLanguage(const std::optional<Language>& language)
{
    if (!language) {
        KeyValueStore::getInstance()->set(kLanguageKey, std::nullopt);
        return;
    }
    KeyValueStore::getInstance()->set(
        kLanguageKey, QJsonObject{{QStringLiteral("label"), language->label},
                                  {QStringLiteral("value"), language->value}});
}

Language LanguageManager::getLanguage() const
{
    const std::optional<QJsonValue> stored = KeyValueStore::getInstance()->get(kLanguageKey);
    if (!stored || stored->isNull())
        return defaultLanguage();
    const QJsonObject o = stored->toObject();
    if (!stored->isObject() || !o.value(QLatin1String("value")).isString()) {
        qCWarning(lcTrace) << "saved language is not a language object, using the default";
        return defaultLanguage();
    }
    return {o.value(QLatin1String("label")).toString(), o.value(QLatin1String("value")).toString()};
}

int LanguageManager::getSelectedIndex() const
{
    const QString value = getLanguage().value;
    const QList<Language> list = availableLanguage.value();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).value == value)
            return i;
    }
    return -1;
}

void LanguageManager::setLocaleChain(const QStringList& locales)
{
    m_chain = locales;
}

const QHash<QString, QString>& LanguageManager::bundle(const QString& locale) const
{
    auto it = m_bundles.find(locale);
    if (it != m_bundles.end())
        return *it;
    QHash<QString, QString> texts;
    // Locales are fixed codes; anything else has no bundle.
    static const QRegularExpression code(QStringLiteral("^[a-z]{2}_[A-Z]{2}$"));
    if (code.match(locale).hasMatch()) {
        QFile file(QStringLiteral(":/translations/Translation_") + locale + QStringLiteral(".json"));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
            for (auto v = o.constBegin(); v != o.constEnd(); ++v) {
                if (v.value().isString())
                    texts.insert(v.key(), v.value().toString());
            }
        } else {
            qCWarning(lcTrace).noquote() << "no Translation bundle for locale" << locale;
        }
    }
    return *m_bundles.insert(locale, texts);
}

QString LanguageManager::getTranslation(const QString& key) const
{
    for (const QString& locale : m_chain) {
        const QHash<QString, QString>& texts = bundle(locale);
        if (auto it = texts.constFind(key); it != texts.constEnd())
            return *it;
    }
    return QString();
}
