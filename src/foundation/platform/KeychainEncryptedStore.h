#pragma once

#include "foundation/platform/EncryptedStore.h"

#include <memory>

namespace QKeychain {
class Job;
}

// The system keychain (qtkeychain). Never falls back to plain-text storage: without a
// keychain a secret is not kept, and the trace says so once. Reads wait for the keychain;
// writes and removals are started and end on the event loop (the keychain runs its jobs in
// order), so they never run a loop inside their caller.
class KeychainEncryptedStore : public EncryptedStore
{
public:
    KeychainEncryptedStore();
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    void noteUnavailable(const QString& reason);
    // Starts job; its failure is traced when it ends.
    void startInBackground(QKeychain::Job* job, const QString& key, bool removal);
    std::shared_ptr<bool> m_noted = std::make_shared<bool>(false);
};
