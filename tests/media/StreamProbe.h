#pragma once

#include "media/rtmp/NetConnection.h"
#include "media/rtmp/NetStream.h"
#include "media/rtmp/NetStreamClient.h"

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
