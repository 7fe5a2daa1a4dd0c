#pragma once

#include <QString>

#include <memory>
#include <optional>

// The platform's encrypted store for small secrets. Calls complete before they return.
class EncryptedStore
{
public:
    virtual ~EncryptedStore() = default;

    // The secret under key; none when there is none or the store cannot be read.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the secret could not be kept.
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual bool remove(const QString& key) = 0;

    // The store in use: the system keychain unless replaced (tests use a memory store).
    static EncryptedStore* getInstance();
    static void setInstance(std::unique_ptr<EncryptedStore> store);
};
