#include "foundation/platform/EncryptedStore.h"

#include "foundation/platform/KeychainEncryptedStore.h"

namespace {
std::unique_ptr<EncryptedStore>& current()
{
    static std::unique_ptr<EncryptedStore> store;
    return store;
}
} // namespace

EncryptedStore* EncryptedStore::getInstance()
{
    if (!current())
        current() = std::make_unique<KeychainEncryptedStore>();
    return current().get();
}

void EncryptedStore::setInstance(std::unique_ptr<EncryptedStore> store)
{
    current() = std::move(store);
}
