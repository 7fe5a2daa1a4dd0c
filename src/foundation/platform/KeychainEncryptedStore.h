#pragma once

#include "foundation/platform/EncryptedStore.h"

// The system keychain (qtkeychain). Never falls back to plain-text storage: without a
// keychain a secret is not kept, and the trace says so once.
class KeychainEncryptedStore : public EncryptedStore
{
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    void noteUnavailable(const QString& reason);
    bool m_noted = false;
};
