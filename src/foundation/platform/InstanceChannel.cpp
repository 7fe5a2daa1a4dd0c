#include "foundation/platform/InstanceChannel.h"

#include "foundation/util/Trace.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

InstanceChannel::InstanceChannel(const QString& name, QObject* parent)
    : QObject(parent), m_name(name)
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::handOver(const QStringList& arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out << arguments;
    }
    QByteArray frame;
    {
        QDataStream out(&frame, QIODevice::WriteOnly);
        out << body;
    }
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running client answers with one byte once it has the arguments.
    return socket.waitForReadyRead(timeoutMs) && socket.read(1) == "1";
}

bool InstanceChannel::listen()
{
    if (m_server)
        return true;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left by a client that crashed: nobody answered handOver, so take it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            qCWarning(lcTrace).noquote()
                << "instance channel: cannot listen on" << m_name << m_server->errorString();
            delete m_server;
            m_server = nullptr;
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::onConnection);
    return true;
}

void InstanceChannel::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > MAX_BYTES + 8) {
                qCWarning(lcTrace) << "instance channel: hand-over too long, dropped";
                socket->abort();
                return;
            }
            QDataStream in(socket);
            in.startTransaction();
            QByteArray body;
            in >> body;
            if (!in.commitTransaction())
                return; // wait for the rest
            QStringList arguments;
            QDataStream parts(body);
            parts >> arguments;
            socket->write("1");
            socket->flush();
            Q_EMIT received(arguments);
        });
    }
}
