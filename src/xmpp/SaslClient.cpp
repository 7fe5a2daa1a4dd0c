/*
 * Picks a login mechanism, builds the object that speaks it and computes its payloads. PLAIN puts
 * everything into its first message. SCRAM runs in a fixed order: initialResponse() stores the
 * bare first message, respond() needs that text for the client's proof and the expected server
 * signature, and verifySuccess() compares the server's data with that signature. The stored
 * message and m_answered guard this order, so a SCRAM step taken too early returns false.
 */
#include "xmpp/SaslClient.h"

#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>

QString SaslClient::choose(const QStringList& offered, bool allowPlain)
{
    // The list runs from most to least preferred and the server's order plays no part: an offer of
    // PLAIN, SCRAM-SHA-1 yields SCRAM-SHA-1. Without a usable match the result is a null string.
    for (const char* m : {"SCRAM-SHA-256", "SCRAM-SHA-1", "PLAIN"}) {
        const QString name = QLatin1String(m);
        if (name == QLatin1String("PLAIN") && !allowPlain)
            continue;
        if (offered.contains(name))
            return name;
    }
    return QString();
}

std::unique_ptr<SaslClient> SaslClient::create(const QString& mechanism, const QString& user,
                                               const QString& password)
{
    if (mechanism == QLatin1String("SCRAM-SHA-256"))
        return std::make_unique<SaslScram>(QCryptographicHash::Sha256, user, password);
    if (mechanism == QLatin1String("SCRAM-SHA-1"))
        return std::make_unique<SaslScram>(QCryptographicHash::Sha1, user, password);
    if (mechanism == QLatin1String("PLAIN"))
        return std::make_unique<SaslPlain>(user, password);
    return nullptr;
}

SaslPlain::SaslPlain(const QString& user, const QString& password)
    : m_user(user.toUtf8()), m_password(password.toUtf8())
{
}

QByteArray SaslPlain::initialResponse()
{
    // The leading NUL leaves the authorization identity empty. User "ann" with password "pw" gives
    // 7 bytes: NUL, ann, NUL, pw.
    return QByteArray(1, '\0') + m_user + QByteArray(1, '\0') + m_password;
}

SaslScram::SaslScram(QCryptographicHash::Algorithm algorithm, const QString& user,
                     const QString& password)
    : m_algorithm(algorithm), m_password(password.toUtf8())
{
    // "=" and "," are escaped in the user name (RFC 5802, 5.1).
    QString u = user;
    // "=" must be replaced first, or the "=2C" made from a comma would turn into "=3D2C". The name
    // "a,b=c" becomes "a=2Cb=3Dc".
    u.replace(QLatin1String("="), QLatin1String("=3D"))
        .replace(QLatin1String(","), QLatin1String("=2C"));
    m_user = u.toUtf8();
    // 24 bytes encode to exactly 32 Base64 characters, none of them a comma, so the nonce cannot
    // break the comma-separated message.
    QByteArray raw(24, '\0');
    for (auto& b : raw)
        b = char(QRandomGenerator::system()->bounded(256));
    m_clientNonce = raw.toBase64(QByteArray::OmitTrailingEquals);
}

QString SaslScram::mechanism() const
{
    return m_algorithm == QCryptographicHash::Sha256 ? QStringLiteral("SCRAM-SHA-256")
                                                     : QStringLiteral("SCRAM-SHA-1");
}

QByteArray SaslScram::initialResponse()
{
    m_clientFirstBare = "n=" + m_user + ",r=" + m_clientNonce;
    return "n,," + m_clientFirstBare;
}

QByteArray SaslScram::hmac(const QByteArray& key, const QByteArray& data) const
{
    return QMessageAuthenticationCode::hash(data, key, m_algorithm);
}

QByteArray SaslScram::hash(const QByteArray& data) const
{
    return QCryptographicHash::hash(data, m_algorithm);
}

bool SaslScram::respond(const QByteArray& challenge, QByteArray& response)
{
    // One exchange gives one answer: a second challenge, or one before initialResponse(), is
    // refused.
    if (m_answered || m_clientFirstBare.isEmpty())
        return false;
    QByteArray nonce, salt;
    int iterations = 0;
    for (const QByteArray& part : challenge.split(',')) {
        if (part.startsWith("r="))
            nonce = part.mid(2);
        else if (part.startsWith("s="))
            salt = QByteArray::fromBase64(part.mid(2));
        else if (part.startsWith("i="))
            iterations = part.mid(2).toInt();
        else if (part.startsWith("m="))
            return false; // mandatory extension we do not know
    }
    // The server's nonce must extend ours; the iteration count is bounded so a hostile
    // server cannot stall the loop.
    if (!nonce.startsWith(m_clientNonce) || nonce.size() == m_clientNonce.size() ||
        salt.isEmpty() || iterations < 1 || iterations > 1000000)
        return false;
    const int keyLength = QCryptographicHash::hashLength(m_algorithm);
    const QByteArray salted =
        QPasswordDigestor::deriveKeyPbkdf2(m_algorithm, m_password, salt, iterations, keyLength);
    const QByteArray clientKey = hmac(salted, "Client Key");
    const QByteArray storedKey = hash(clientKey);
    const QByteArray finalBare = "c=biws,r=" + nonce;
    // Both sides sign the same bytes, so the challenge goes in as received, not rebuilt from the
    // parsed fields.
    const QByteArray authMessage = m_clientFirstBare + ',' + challenge + ',' + finalBare;
    const QByteArray signature = hmac(storedKey, authMessage);
    // Key and signature both have the digest's length (32 bytes for SHA-256, 20 for SHA-1), so the
    // index stays in range.
    QByteArray proof = clientKey;
    for (int i = 0; i < proof.size(); ++i)
        proof[i] = char(proof[i] ^ signature[i]);
    m_serverSignature = hmac(hmac(salted, "Server Key"), authMessage);
    response = finalBare + ",p=" + proof.toBase64();
    m_answered = true;
    return true;
}

bool SaslScram::verifySuccess(const QByteArray& data)
{
    if (!m_answered || !data.startsWith("v="))
        return false;
    return QByteArray::fromBase64(data.mid(2)) == m_serverSignature;
}
