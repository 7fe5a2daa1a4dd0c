#pragma once

#include <QVariantMap>

// Receives a stream's data callbacks. The defaults ignore them.
class NetStreamClient
{
public:
    virtual ~NetStreamClient() = default;
    // The "onMetaData" object with every key the server sent.
    virtual void onMetaData(const QVariantMap& info) { Q_UNUSED(info) }
    virtual void onCuePoint(const QVariantMap& info) { Q_UNUSED(info) }
};
