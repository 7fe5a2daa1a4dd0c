#pragma once

#include <QString>
#include <QVariantList>

// The answerer of the server's calls on a connection. Only these names are answered;
// "onBWCheck" and "onBWDone" are accepted without an answer; every other call is ignored.
class NetConnectionClient
{
public:
    virtual ~NetConnectionClient() = default;
    // Answer to "getMobileId": a String.
    virtual QString getMobileId() = 0;
    // Answer to "getPlayingInfo": sent as a strict array; texts go as String, numbers as
    // Number. Empty when nothing plays.
    virtual QVariantList getPlayingInfo() = 0;
};
