#pragma once

#include <QString>

// A login name (an XMPP address, or a bare name) and its password.
struct LoginCredentials
{
    LoginCredentials(QString username, QString password)
        : username(std::move(username)), password(std::move(password))
    {
    }
    QString username;
    QString password;
};
