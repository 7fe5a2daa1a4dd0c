#include "xmpp/XmppJid.h"

namespace XmppJid {

QString bare(const QString& jid)
{
    const qsizetype slash = jid.indexOf(QLatin1Char('/'));
    return slash < 0 ? jid : jid.left(slash);
}

QString local(const QString& jid)
{
    const QString b = bare(jid);
    const qsizetype at = b.indexOf(QLatin1Char('@'));
    return at < 0 ? QString() : b.left(at);
}

QString domain(const QString& jid)
{
    const QString b = bare(jid);
    const qsizetype at = b.indexOf(QLatin1Char('@'));
    return at < 0 ? b : b.mid(at + 1);
}

QString resource(const QString& jid)
{
    const qsizetype slash = jid.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : jid.mid(slash + 1);
}

bool sameAddress(const QString& a, const QString& b)
{
    return bare(a).compare(bare(b), Qt::CaseInsensitive) == 0 && resource(a) == resource(b);
}

} // namespace XmppJid
