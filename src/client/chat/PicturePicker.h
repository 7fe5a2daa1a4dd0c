#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace chat {

// Where a conversation's photo comes from: the device's camera or its pictures. A picker
// reports the chosen picture's bytes, an error, or that the user cancelled.
class PicturePicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the device offers this source at all.
    virtual bool isSupported() const = 0;
    // Takes a still picture, or lets the user browse for one.
    virtual void launch() = 0;

Q_SIGNALS:
    void picked(const QByteArray& data);
    void failed(const QString& text);
    void cancelled();
};

} // namespace chat
