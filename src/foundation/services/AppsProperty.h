#pragma once

#include "foundation/model/Apps.h"

#include <QProperty>

// The edition record as a bindable property that also reads like the pointer it holds:
// `if (apps)`, `apps->status`, `apps.reset()`, `apps = record`.
class AppsProperty : public QProperty<AppsPtr>
{
public:
    using QProperty<AppsPtr>::QProperty;

    AppsProperty& operator=(const AppsPtr& record)
    {
        setValue(record);
        return *this;
    }
    void reset() { setValue(nullptr); }
    explicit operator bool() const { return value() != nullptr; }
    Apps* get() const { return value().get(); }
};
