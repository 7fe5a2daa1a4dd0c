#pragma once

#include <QString>
#include <optional>

// The part of the persistent key-value store that the chat database needs: one integer
// entry by key ("database-version").
class IntegerStore
{
public:
    virtual ~IntegerStore() = default;
    virtual std::optional<int> readInt(const QString& key) const = 0;
    // Writes the entry and saves the store.
    virtual void writeInt(const QString& key, int value) = 0;
};
