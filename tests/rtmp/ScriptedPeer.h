#pragma once

// A scripted RTMP server for the tests: it records what the client sends and sends what a
// test tells it to. Its AMF0 and chunk code is its own, written from the wire format, so
// a fault in the client's encoder is not mirrored here.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A decoded AMF0 value; kind is the wire marker.
struct PeerValue
{
    quint8 kind = 0x06;
    double number = 0;
    bool boolean = false;
    QString text;
    QList<QPair<QString, PeerValue>> props;
    QList<PeerValue> items;

    PeerValue prop(const QString& key) const;
};

// Hand-written AMF0 encodings.
namespace PeerAmf {
QByteArray str(const QString& s);
QByteArray num(double d);
QByteArray boolean(bool b);
QByteArray null();
// Pairs of key and an encoded value.
QByteArray object(const QList<QPair<QString, QByteArray>>& props);
QByteArray ecma(const QList<QPair<QString, QByteArray>>& props);
QByteArray status(const QString& level, const QString& code);
} // namespace PeerAmf

struct PeerMessage
{
    quint8 type = 0;
    quint32 streamId = 0;
    quint32 timestamp = 0;
    QByteArray payload;
    QList<PeerValue> values; // commands and data
    QString name() const { return values.isEmpty() ? QString() : values[0].text; }
    double txn() const { return values.size() > 1 ? values[1].number : -1; }
};

class ScriptedPeer : public QObject
{
    Q_OBJECT
public:
    enum class Handshake
    {
        Normal,
        WrongVersion,
        Silent,
    };
    enum class ConnectAnswer
    {
        Success,
        None, // the test answers itself
    };

    ScriptedPeer();
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& app = QStringLiteral("live")) const;

    Handshake handshake = Handshake::Normal;
    ConnectAnswer connectAnswer = ConnectAnswer::Success;
    bool answerCreateStream = true; // with increasing ids from 1

    bool hasClient() const { return m_client != nullptr; }
    quint16 clientPort() const { return m_client ? m_client->peerPort() : 0; }
    bool clientGone() const { return m_clientGone; }
    const QList<PeerMessage>& received() const { return m_received; }
    QList<PeerMessage> commands(const QString& name) const;

    // One message as type-0 chunks at the peer's chunk size.
    void send(quint8 type, quint32 streamId, const QByteArray& payload, quint32 timestamp = 0,
              quint32 csid = 3);
    void sendCommand(quint32 streamId, const QString& name, double txn, const QByteArray& rest);
    void sendRaw(const QByteArray& bytes);
    void setChunkSize(quint32 size); // sends Set Chunk Size and uses it
    void closeClient();
    // Stops reading from the client (its output then backs up), or reads again.
    void setReading(bool reading);
    // Sends `unit` over and over, `total` bytes in all, never holding more than a few
    // batches itself; floodDone() when all is out.
    void flood(const QByteArray& unit, qint64 total);
    bool floodDone() const { return m_floodLeft <= 0; }

Q_SIGNALS:
    void messageReceived();

private:
    void onConnection();
    void onData();
    void readChunks();
    void handle(PeerMessage&& m);

    struct In
    {
        quint8 type = 0;
        quint32 streamId = 0, length = 0, timestamp = 0, delta = 0;
        QByteArray partial;
    };
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    bool m_clientGone = false;
    bool m_handshakeDone = false;
    bool m_c2Done = false;
    QByteArray m_buffer;
    quint32 m_inChunkSize = 128;
    quint32 m_outChunkSize = 128;
    QHash<quint32, In> m_in;
    QList<PeerMessage> m_received;
    double m_nextStreamId = 1;
    bool m_reading = true;
    QByteArray m_floodBatch;
    qint64 m_floodLeft = 0;
    void floodMore();
};
