/*
 * Holds the secrets in a hash, with a switch that makes writes fail.
 */
#include "foundation/platform/MemoryEncryptedStore.h"

std::optional<QString> MemoryEncryptedStore::read(const QString& key)
{
    // Reads that find nothing count too.
    ++reads;
    if (auto it = secrets.constFind(key); it != secrets.constEnd())
        return *it;
    return std::nullopt;
}

bool MemoryEncryptedStore::write(const QString& key, const QString& secret)
{
    if (!available)
        return false;
    secrets.insert(key, secret);
    return true;
}

bool MemoryEncryptedStore::remove(const QString& key)
{
    secrets.remove(key);
    // The secret is gone even when this returns false.
    return available;
}
