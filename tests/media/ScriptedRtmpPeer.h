#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariant>

namespace mediatest {

// A scripted RTMP server with its own small AMF0 and chunk code (so that faults of the
// client's are not mirrored): answers connect and createStream (ids 1, 2, ...), records
// every command and user control event, and sends status notices, data and media on cue.
class ScriptedRtmpPeer : public QObject
{
    Q_OBJECT
public:
    struct Command
    {
        quint32 streamId;
        QString name;
        QVariantList args; // after the transaction id
    };
    struct UserControl
    {
        quint16 event;
        quint32 streamId;
        quint32 value;
    };

    bool listen();
    quint16 port() const { return m_server.serverPort(); }

    int connections = 0;
    QList<Command> commands;
    QList<UserControl> userControls;
    QList<Command> commandsNamed(const QString& name) const;

    // The status code that answers connect ("_error" for anything but Success).
    QString connectAnswer = QStringLiteral("NetConnection.Connect.Success");

    void sendStatus(quint32 streamId, const QString& code);
    // A call of a client method on stream 0; the client's answer is recorded as "_result".
    void callClient(const QString& name, double txn, const QVariantList& args = {});
    // Closes the client's socket at once.
    void dropClient();
    // A data message of these values (its name first).
    void sendData(quint32 streamId, const QVariantList& values);
    void sendMetaData(quint32 streamId, const QVariantMap& values);
    void sendMedia(quint32 streamId, quint8 type, quint32 timestamp, const QByteArray& body);
    // What is written to the client and not yet taken by the kernel.
    qint64 bytesToWrite() const { return m_socket ? m_socket->bytesToWrite() : 0; }

private:
    struct ChunkState
    {
        quint32 timestamp = 0, length = 0, streamId = 0;
        quint8 type = 0;
        QByteArray partial;
    };
    void onReadyRead();
    bool parseChunk();
    void onMessage(quint8 type, quint32 streamId, const QByteArray& payload);
    void write(quint32 csid, quint8 type, quint32 streamId, quint32 timestamp,
               const QByteArray& payload);

    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
    QByteArray m_in;
    int m_phase = 0; // 0 waiting for C0+C1, 1 waiting for C2, 2 chunks
    quint32 m_inChunkSize = 128;
    QHash<quint32, ChunkState> m_chunks;
    quint32 m_nextStreamId = 1;
};

} // namespace mediatest
