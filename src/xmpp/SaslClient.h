#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>
#include <memory>

// The client side of one SASL exchange: SCRAM-SHA-256, SCRAM-SHA-1 (RFC 5802, RFC 7677,
// without channel binding) and PLAIN (RFC 4616). Payloads are raw bytes; the stream
// carries them in Base64.
class SaslClient
{
public:
    virtual ~SaslClient() = default;

    // The strongest of the offered mechanisms this client speaks; PLAIN only when allowed.
    static QString choose(const QStringList& offered, bool allowPlain);
    static std::unique_ptr<SaslClient> create(const QString& mechanism, const QString& user,
                                              const QString& password);

    virtual QString mechanism() const = 0;
    virtual QByteArray initialResponse() = 0;
    // The answer to a challenge; false when the challenge is malformed or unexpected.
    virtual bool respond(const QByteArray& challenge, QByteArray& response) = 0;
    // Checks the data of <success/> (the server's proof for SCRAM).
    virtual bool verifySuccess(const QByteArray& data) = 0;
};

class SaslPlain : public SaslClient
{
public:
    SaslPlain(const QString& user, const QString& password);
    QString mechanism() const override { return QStringLiteral("PLAIN"); }
    QByteArray initialResponse() override;
    bool respond(const QByteArray&, QByteArray&) override { return false; }
    bool verifySuccess(const QByteArray&) override { return true; }

private:
    QByteArray m_user;
    QByteArray m_password;
};

class SaslScram : public SaslClient
{
public:
    SaslScram(QCryptographicHash::Algorithm algorithm, const QString& user,
              const QString& password);
    QString mechanism() const override;
    QByteArray initialResponse() override;
    bool respond(const QByteArray& challenge, QByteArray& response) override;
    bool verifySuccess(const QByteArray& data) override;

    // For tests with published vectors.
    void setClientNonce(const QByteArray& nonce) { m_clientNonce = nonce; }

private:
    QByteArray hmac(const QByteArray& key, const QByteArray& data) const;
    QByteArray hash(const QByteArray& data) const;

    QCryptographicHash::Algorithm m_algorithm;
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_clientNonce;
    QByteArray m_clientFirstBare;
    QByteArray m_serverSignature;
    bool m_answered = false;
};
