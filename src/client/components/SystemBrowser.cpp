/*
 * Parses an address, checks its scheme against a list, and passes it either to a replaceable hook
 * or to the desktop service. Web and store links go through open(), share targets through
 * openShare(), each with its own check. Both use the one hook held by opener(), so setOpener()
 * affects both paths.
 */
#include "client/components/SystemBrowser.h"

#include "foundation/platform/Platform.h"
#include "foundation/services/Settings.h"
#include "foundation/util/Trace.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl&)>& opener()
{
    // Starts empty, which open() and openShare() read as "use the system".
    static std::function<bool(const QUrl&)> fn;
    return fn;
}

bool hasStore()
{
    return Platform::versionText().startsWith(QLatin1String("AND"));
}
} // namespace

namespace SystemBrowser {

bool isAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("market") && hasStore();
}

bool open(const QString& address)
{
    // Strict parsing makes a malformed address invalid rather than repairing it, and isAllowed()
    // then refuses it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isAllowed(url)) {
        // The scheme only: the address itself may carry a token.
        qCWarning(lcTrace).noquote()
            << "Link not opened, address not allowed: scheme"
            << (url.scheme().isEmpty() ? QStringLiteral("(none)") : url.scheme().left(20));
        return false;
    }
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

bool isShareAllowed(const QUrl& url)
{
    // No host is asked for here, since "tel:123" has none.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    static const QStringList fixed = {QStringLiteral("mailto"), QStringLiteral("sms"),
                                      QStringLiteral("tel")};
    if (fixed.contains(scheme))
        return true;
    // Read on each call, so a changed setting counts at once. "Foo, bar" yields "foo" and "bar"
    // after lowering and trimming.
    const QStringList named = Settings::instance()
                                  .value(QStringLiteral("share/messenger_schemes"))
                                  .toLower()
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& n : named)
        if (n.trimmed() == scheme)
            return true;
    return false;
}

bool openShare(const QString& address)
{
    // Tolerant parsing accepts share text with unencoded characters such as spaces, which strict
    // mode rejects.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!isShareAllowed(url)) {
        qCWarning(lcTrace).noquote()
            << "Share not opened, scheme not allowed:"
            << (url.scheme().isEmpty() ? QStringLiteral("(none)") : url.scheme().left(20));
        return false;
    }
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setOpener(std::function<bool(const QUrl&)> fn)
{
    opener() = std::move(fn);
}

} // namespace SystemBrowser
