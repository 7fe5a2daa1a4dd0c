/*
 * Holds the current language in memory for the process, starting with English; getTranslation
 * returns its key unchanged.
 */
#include "manager/LanguageManager.h"

LanguageManager& LanguageManager::instance()
{
    static LanguageManager manager;
    return manager;
}

Language LanguageManager::getLanguage() const
{
    return m_language;
}

void LanguageManager::saveLanguage(const Language& language)
{
    m_language = language;
}

QString LanguageManager::getTranslation(const QString& key) const
{
    return key;
}
