#pragma once

#include "foundation/event/Event.h"

#include <QVariantMap>

// A status notice of a connection or a stream: info holds "code", "level" and, where
// there is one, "description" (plus whatever else the server put into its info object).
class NetStatusEvent : public Event
{
public:
    static inline const QString NET_STATUS = QStringLiteral("netStatus");

    static inline const QString CONNECT_SUCCESS = QStringLiteral("NetConnection.Connect.Success");
    static inline const QString CONNECT_FAILED = QStringLiteral("NetConnection.Connect.Failed");
    static inline const QString CONNECT_REJECTED = QStringLiteral("NetConnection.Connect.Rejected");
    static inline const QString CONNECT_APPSHUTDOWN =
        QStringLiteral("NetConnection.Connect.AppShutdown");
    static inline const QString CONNECT_INVALIDAPP =
        QStringLiteral("NetConnection.Connect.InvalidApp");
    static inline const QString CONNECT_CLOSED = QStringLiteral("NetConnection.Connect.Closed");
    static inline const QString CONNECT_NETWORKCHANGE =
        QStringLiteral("NetConnection.Connect.NetworkChange");

    explicit NetStatusEvent(QVariantMap info) : Event(NET_STATUS), info(std::move(info)) {}

    QString code() const { return info.value(QStringLiteral("code")).toString(); }
    QString level() const { return info.value(QStringLiteral("level")).toString(); }

    QVariantMap info;
};
