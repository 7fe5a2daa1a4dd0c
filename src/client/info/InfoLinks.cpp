/*
 * Turns text from the tables into URLs and hands them to the system. The phone, SMS and mail calls
 * build their address first and pass it to open(), where a failed check arrives as an invalid URL
 * and is refused. Web pages take their own path through InfoValues::webAddress() and
 * SystemBrowser. An opener set by setOpener() replaces the last step on both paths, after the
 * checks.
 */
#include "client/info/InfoLinks.h"

#include "client/components/SystemBrowser.h"
#include "client/info/InfoValues.h"
#include "foundation/util/Trace.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {
std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> o;
    return o;
}

QUrl schemeAndPath(const QString& scheme, const QString& path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setPath(path);
    return url;
}
} // namespace

namespace InfoLinks {

// Separators are accepted and then dropped: "(021) 555-12" becomes "02155512", and a leading "+"
// is kept. Letters, "*" and "#" fail the match and give an invalid URL.
QUrl dialAddress(const QString& scheme, const QString& number)
{
    static const QRegularExpression dial(QStringLiteral("^\\+?[0-9(][0-9 ().-]*$"));
    const QString n = number.trimmed();
    if (n.isEmpty() || !dial.match(n).hasMatch())
        return QUrl();
    QString compact = n;
    compact.remove(QRegularExpression(QStringLiteral("[ ().-]")));
    return schemeAndPath(scheme, compact);
}

QUrl mailAddress(const QString& address)
{
    static const QRegularExpression mail(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}$"));
    const QString a = address.trimmed();
    if (!mail.match(a).hasMatch())
        return QUrl();
    return schemeAndPath(QStringLiteral("mailto"), a);
}

bool open(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty()) {
        qCInfo(lcTrace, "Address refused");
        return false;
    }
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

bool callPhone(const QString& number)
{
    return open(dialAddress(QStringLiteral("tel"), number));
}

bool sendSms(const QString& number)
{
    return open(dialAddress(QStringLiteral("sms"), number));
}

bool sendEmail(const QString& address)
{
    return open(mailAddress(address));
}

bool openWeb(const QString& address)
{
    const QUrl url = InfoValues::webAddress(address);
    if (!url.isValid()) {
        qCInfo(lcTrace, "Address refused");
        return false;
    }
    if (opener())
        return opener()(url);
    return SystemBrowser::open(url.toString());
}

void setOpener(std::function<bool(const QUrl&)> o)
{
    opener() = std::move(o);
}

} // namespace InfoLinks
