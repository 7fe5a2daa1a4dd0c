#pragma once

#include "rtmp/NetConnection.h"
#include "rtmp/NetStream.h"
#include "rtmp/NetStreamClient.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace mediatest {

// A connection and one stream with every status code and metadata object recorded.
struct StreamProbe : NetStreamClient
{
    QStringList connectionCodes, codes;
    QList<QVariantMap> metadata;
    std::unique_ptr<NetConnection> nc;
    std::unique_ptr<NetStream> ns;

    bool connect(const QString& url);
    NetStream* openStream();
    void onMetaData(const QVariantMap& info) override { metadata << info; }
    int count(const QString& code) const { return int(codes.count(code)); }
};

} // namespace mediatest
