/*
 * Opens a client connection and a stream on it, appending status codes to lists that tests can
 * wait on. connect() has to come first, because openStream() builds the stream on `nc`.
 */
#include "StreamProbe.h"

#include <QTest>

namespace mediatest {

bool StreamProbe::connect(const QString& url)
{
    nc = std::make_unique<NetConnection>();
    nc->addEventListener(NetStatusEvent::NET_STATUS, [this](const Event& e) {
        connectionCodes << static_cast<const NetStatusEvent&>(e).code();
    });
    nc->connect(url, {QStringLiteral("m1"), QStringLiteral("a1"), QStringLiteral("guest"),
                      QStringLiteral("7"), 0.0, 0.0, QStringLiteral("t")});
    // Waiting runs the event loop, and the first code alone decides; a timeout counts as failure.
    return QTest::qWaitFor([this] { return !connectionCodes.isEmpty(); }, 5000) &&
           connectionCodes.first() == NetStatusEvent::CONNECT_SUCCESS;
}

NetStream* StreamProbe::openStream()
{
    ns = std::make_unique<NetStream>(nc.get());
    ns->setClient(this);
    ns->addEventListener(NetStatusEvent::NET_STATUS, [this](const Event& e) {
        codes << static_cast<const NetStatusEvent&>(e).code();
    });
    return ns.get();
}

} // namespace mediatest
