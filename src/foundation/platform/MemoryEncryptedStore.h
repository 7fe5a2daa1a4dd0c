#pragma once

#include "foundation/platform/EncryptedStore.h"

#include <QHash>

// An encrypted store that lives in memory only (tests). `available` false makes it refuse
// every write, like a device without a keychain.
class MemoryEncryptedStore : public EncryptedStore
{
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

    QHash<QString, QString> secrets;
    bool available = true;
    int reads = 0; // how many reads reached the store
};
