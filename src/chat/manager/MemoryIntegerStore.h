#pragma once

#include "chat/manager/IntegerStore.h"

#include <QHash>

// An integer store held in memory (tests; and the stand-in until the persistent store is wired).
class MemoryIntegerStore : public IntegerStore
{
public:
    std::optional<int> readInt(const QString& key) const override
    {
        const auto it = m_values.constFind(key);
        return it == m_values.constEnd() ? std::nullopt : std::optional<int>(*it);
    }
    void writeInt(const QString& key, int value) override { m_values.insert(key, value); }
    void remove(const QString& key) { m_values.remove(key); }

private:
    QHash<QString, int> m_values;
};
