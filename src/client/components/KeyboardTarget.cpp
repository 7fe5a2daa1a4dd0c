#include "client/components/KeyboardTarget.h"

#include <QObject>
#include <QVariant>

namespace KeyboardTarget {

static QVariant read(const QObject* target, const char* name)
{
    return target ? target->property(name) : QVariant();
}

QString pageFor(const QObject* target)
{
    return read(target, "restrict").toString() == QLatin1String("0-9") ? NUMBER_PAGE
                                                                       : LOWERCASE_PAGE;
}

QString text(const QObject* target)
{
    return read(target, "text").toString();
}

void setText(QObject* target, const QString& text)
{
    if (target)
        target->setProperty("text", text);
}

QString prompt(const QObject* target)
{
    return read(target, "prompt").toString();
}

bool displayAsPassword(const QObject* target)
{
    return read(target, "displayAsPassword").toBool();
}

} // namespace KeyboardTarget
