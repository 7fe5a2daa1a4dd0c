/*
 * Labels a row with the record's full name, or with its account name when the former is empty.
 */
#include "client/chat/AddMemberListItemRenderer.h"

#include "client/chat/IndexView.h"

namespace chat {

QString AddMemberListItemRenderer::summary(const QVariantMap& record) const
{
    const QString name = record.value(QStringLiteral("full_name")).toString();
    return name.isEmpty() ? record.value(QStringLiteral("account_name")).toString() : name;
}

} // namespace chat
