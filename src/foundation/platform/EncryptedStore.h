#pragma once

#include <QString>

#include <memory>
#include <optional>

// The platform's encrypted store for small secrets. A read completes before it returns (the
// client reads its secrets once, at start-up); a write or removal may finish later, in the
// order it was made, so no caller waits on the store.
class EncryptedStore
{
public:
    virtual ~EncryptedStore() = default;

    // The secret under key; none when there is none or the store cannot be read.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the secret could not be kept (as far as is known when it returns).
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual bool remove(const QString& key) = 0;

    // The store in use: the system keychain unless replaced (tests use a memory store).
    static EncryptedStore* getInstance();
    static void setInstance(std::unique_ptr<EncryptedStore> store);
};
