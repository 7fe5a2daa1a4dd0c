#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Hands an address to the system: the browser for a web link, the store for a store link.
// Only http and https addresses with a host, and "market://" addresses on a platform with
// a store, are handed over; any other address is refused with a trace line.
namespace SystemBrowser {

// Whether the parsed address may be handed to the system.
bool isAllowed(const QUrl& url);
// Opens the address; false when it was refused or the system could not open it.
bool open(const QString& address);

// Share targets: hands a share address to the system only for mailto, sms and tel and
// the messenger schemes named in "share/messenger_schemes" (comma separated); any other
// scheme is refused with a trace line. False when refused or not opened.
bool isShareAllowed(const QUrl& url);
bool openShare(const QString& address);
// Replaces what the system does with an allowed address (tests); an empty function
// restores the system's handler.
void setOpener(std::function<bool(const QUrl&)> opener);

} // namespace SystemBrowser
