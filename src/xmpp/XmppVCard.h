#pragma once

#include <QByteArray>
#include <QString>

// The parts of a vcard-temp card the chat shows.
struct XmppVCard
{
    QString fullName;  // FN
    QString nickname;  // NICKNAME
    QString photoType; // PHOTO/TYPE
    QByteArray photo;  // PHOTO/BINVAL, decoded
    bool isEmpty() const { return fullName.isEmpty() && nickname.isEmpty() && photo.isEmpty(); }
};
