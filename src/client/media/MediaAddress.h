#pragma once

#include <QString>
#include <QUrl>

// The addresses from data that the players open: fetches only over http or https,
// connections only to rtmp or rtmps. Anything else is refused before it is opened.
namespace MediaAddress {

inline bool hasScheme(const QString& address, const char* a, const char* b)
{
    const QUrl url(address);
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme.compare(QLatin1String(a), Qt::CaseInsensitive) == 0 ||
            scheme.compare(QLatin1String(b), Qt::CaseInsensitive) == 0);
}

inline bool isWeb(const QString& address)
{
    return hasScheme(address, "http", "https");
}

inline bool isMediaServer(const QString& address)
{
    return hasScheme(address, "rtmp", "rtmps");
}

} // namespace MediaAddress
