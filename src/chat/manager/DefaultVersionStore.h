#pragma once

#include "chat/manager/IntegerStore.h"

#include <memory>

// The store that keeps "database-version" when nobody sets another one.
std::shared_ptr<IntegerStore> defaultVersionStore();
