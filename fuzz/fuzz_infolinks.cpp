// Fuzzes the address rules of the information channels and the QR reader: the web address
// of a cell or a scanned code, the dialler, message and mail addresses, and what the system
// browser and the share targets may be handed. A checked address carries only what its rule
// allows.
#include "client/components/SystemBrowser.h"
#include "client/info/InfoLinks.h"
#include "client/info/InfoValues.h"

#include <QUrl>

#include <cstdint>
#include <cstdlib>

namespace {
void require(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const QUrl web = InfoValues::webAddress(text);
    if (web.isValid()) {
        require(web.scheme() == u"http" || web.scheme() == u"https");
        require(!web.host().isEmpty());
        require(SystemBrowser::isAllowed(web));
    }
    for (const char* scheme : {"tel", "sms"}) {
        const QUrl dial = InfoLinks::dialAddress(QString::fromLatin1(scheme), text);
        if (dial.isValid()) {
            require(dial.scheme() == QLatin1String(scheme));
            require(!dial.hasQuery() && !dial.hasFragment() && dial.host().isEmpty());
        }
    }
    const QUrl mail = InfoLinks::mailAddress(text);
    if (mail.isValid()) {
        require(mail.scheme() == u"mailto");
        require(!mail.hasQuery() && !mail.hasFragment());
    }
    const QUrl any(text);
    if (SystemBrowser::isAllowed(any))
        require(any.scheme() == u"http" || any.scheme() == u"https" || any.scheme() == u"market");
    (void)SystemBrowser::isShareAllowed(any);
    return 0;
}
