/*
 * Keeps integers as JSON numbers in the shared key-value store; each call of defaultVersionStore()
 * makes a new adapter over it.
 */
#include "chat/manager/DefaultVersionStore.h"

#include "foundation/platform/KeyValueStore.h"

namespace {

// The version entry in the client's persistent key-value store.
class PersistentIntegerStore : public IntegerStore
{
public:
    std::optional<int> readInt(const QString& key) const override
    {
        const std::optional<QJsonValue> v = KeyValueStore::getInstance()->get(key);
        // JSON has one number type, which Qt reports as double; an entry of another type, such as
        // the text "3", reads as absent.
        if (!v || !v->isDouble())
            return std::nullopt;
        return v->toInt();
    }

    void writeInt(const QString& key, int value) override
    {
        KeyValueStore::getInstance()->set(key, QJsonValue(value));
    }
};

} // namespace

std::shared_ptr<IntegerStore> defaultVersionStore()
{
    return std::make_shared<PersistentIntegerStore>();
}
