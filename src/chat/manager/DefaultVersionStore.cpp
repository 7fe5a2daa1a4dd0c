#include "chat/manager/DefaultVersionStore.h"

#include "chat/manager/MemoryIntegerStore.h"

// TODO(integration): return an adapter over the persistent user-state store here. Until
// then the entry lives for one run, so each run starts with freshly created tables.
std::shared_ptr<IntegerStore> defaultVersionStore()
{
    return std::make_shared<MemoryIntegerStore>();
}
