/*
 * Ties the picture's text members to the JSON names the base reads and writes.
 */
#include "chat/models/ProfilePicture.h"

QList<AbstractModel::Field> ProfilePicture::fields()
{
    return {textField(QStringLiteral("path"), path), textField(QStringLiteral("thumb"), thumb),
            textField(QStringLiteral("small"), small),
            textField(QStringLiteral("original"), original)};
}
