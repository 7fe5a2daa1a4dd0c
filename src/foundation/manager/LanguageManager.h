#pragma once

#include <QHash>
#include <QList>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <optional>

struct Language
{
    QString label;
    QString value;
    bool operator==(const Language&) const = default;
};

// The interface languages, the saved language ("kavro-language") and the lookup of texts in
// the "Translation" bundle by key. One instance; it cannot be constructed elsewhere.
class LanguageManager
{
public:
    static LanguageManager& instance();
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // "English" en_US, "Bahasa" ja_JP, "Spanish" es_ES, in this order.
    QProperty<QList<Language>> availableLanguage;
    static QList<Language> getLanguages();
    // Used while none is saved.
    static Language defaultLanguage();

    // Stores the language; none clears it.
    void saveLanguage(const std::optional<Language>& language);
    // The saved language, else the default one.
    Language getLanguage() const;
    // Position of getLanguage()'s value in availableLanguage; -1 when it is not there.
    int getSelectedIndex() const;

    // The locales whose bundles are searched, first to last.
    void setLocaleChain(const QStringList& locales);
    QStringList localeChain() const { return m_chain; }

    // The key's text in the first bundle of the chain that has it; a null text when none has.
    QString getTranslation(const QString& key) const;

private:
    LanguageManager();
    const QHash<QString, QString>& bundle(const QString& locale) const;

    QStringList m_chain;
    mutable QHash<QString, QHash<QString, QString>> m_bundles;
};
