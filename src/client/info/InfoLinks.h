#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Addresses that the information tables hand to the system: web pages only over http and
// https; the dialler, the messages and the mail handler only with a checked number or mail
// address, built from the scheme and the path alone so no query rides along.
namespace InfoLinks {

// "tel:" or "sms:" with the number; invalid when the text holds anything but dial characters
// (digits, "+" first, and the separators " -().").
QUrl dialAddress(const QString& scheme, const QString& number);
// "mailto:" with the address; invalid unless it is one plain mail address.
QUrl mailAddress(const QString& address);

// Hands a checked address to the system; false when it is refused or cannot be opened.
bool open(const QUrl& url);
bool callPhone(const QString& number);
bool sendSms(const QString& number);
bool sendEmail(const QString& address);
// A web page in the system browser: http or https with a host only.
bool openWeb(const QString& address);

// Replaces what the system does with an address (tests); an empty function restores it.
void setOpener(std::function<bool(const QUrl&)> opener);

} // namespace InfoLinks
