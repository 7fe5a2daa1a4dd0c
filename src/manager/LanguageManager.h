#pragma once

#include <QString>

struct Language
{
    QString label;
    QString value;
};

// The interface languages and the text lookup. (Foundation form; the device-context
// issue gives it the bundle and the store.)
class LanguageManager
{
public:
    static LanguageManager& instance();

    Language getLanguage() const;
    void saveLanguage(const Language& language);
    // The text of the key; the key itself until the bundle exists.
    QString getTranslation(const QString& key) const;

private:
    LanguageManager() = default;
    Language m_language{QStringLiteral("Eng"), QStringLiteral("en_US")};
};
