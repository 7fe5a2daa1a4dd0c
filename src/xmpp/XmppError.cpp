#include "xmpp/XmppError.h"

#include "xmpp/XmppElement.h"

void XmppError::readChildren(const XmppElement& error, const QString& ns)
{
    for (const auto& c : error.children()) {
        if (c.ns() != ns)
            continue;
        if (c.name() == QLatin1String("text"))
            message = c.text();
        else if (condition.isEmpty())
            condition = c.name();
    }
    if (condition.isEmpty())
        condition = QStringLiteral("undefined-condition");
}
