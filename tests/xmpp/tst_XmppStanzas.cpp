// The stream parser, the plain-child reader, the element writer and the SASL mechanisms.
#include "xmpp/SaslClient.h"
#include "xmpp/XmppClient.h"
#include "xmpp/XmppNamespaces.h"
#include "xmpp/XmppStreamParser.h"

#include <QTest>

namespace {
// The stream's opening tag, left unclosed so that a test can append stanzas to it. Its default
// namespace is jabber:client, so an appended stanza without an xmlns of its own belongs to that
// namespace.
const QByteArray Header =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' from='localhost' version='1.0'>";

// Feeds data in pieces of chunk bytes and joins the resulting items in order. The same parser
// takes them all, so it has to carry unfinished input from one call to the next. The chunk must be
// above zero, or the loop would not advance.
QList<XmppStreamParser::Item> feedAll(XmppStreamParser& p, const QByteArray& data, int chunk)
{
    QList<XmppStreamParser::Item> out;
    // mid() clips at the end of the data: 10 bytes with a chunk of 7 go in as 7 and then 3.
    for (qsizetype i = 0; i < data.size(); i += chunk)
        out += p.feed(data.mid(i, chunk));
    return out;
}

// Parses xml behind Header in a fresh parser and wraps the first complete element, passing over
// the stream opening. If none comes out, the result is a default stanza, so input that fails to
// parse shows up as a failed check in the caller.
XmppStanza firstStanza(const QByteArray& xml)
{
    XmppStreamParser p;
    for (const auto& item : p.feed(Header + xml)) {
        if (item.kind == XmppStreamParser::Item::Element)
            return XmppStanza(item.element);
    }
    return XmppStanza();
}
} // namespace

// Each slot builds its own parser or client, so the order of the slots does not matter. Qt Test
// runs a slot once per row of the function that has its name plus "_data". The ids of
// XmppClient::nextId() are the exception to the separation: their counter is shared by the whole
// process.
class TestXmppStanzas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // However the bytes are split (inside tags, entities, UTF-8 sequences), the same
    // stanzas come out.
    void splitInput_data()
    {
        // QFETCH looks a column up by this name and type, so both must match the fetching slot.
        QTest::addColumn<int>("chunk");
        // A chunk of 1 cuts inside every tag, entity and multi-byte character, while 100000
        // exceeds the data and sends it in one call.
        for (int c : {1, 2, 3, 7, 64, 100000})
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    void splitInput()
    {
        QFETCH(int, chunk);
        const QByteArray data =
            Header + "<message from='a@x/r' id='1'><body>caf\xc3\xa9 &amp; &lt;b&gt; "
                     "\xe4\xb8\xad</body></message>\n "
                     "<presence type='subscribe'><status>hi</status></presence></stream:stream>";
        XmppStreamParser p;
        const auto items = feedAll(p, data, chunk);
        // Stream opening, message, presence and stream close. The newline and spaces between the
        // stanzas must not produce an item.
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0].kind, XmppStreamParser::Item::StreamOpen);
        QCOMPARE(items[0].element.attribute(QStringLiteral("from")), QStringLiteral("localhost"));
        const XmppStanza m(items[1].element);
        QCOMPARE(m.body(), QStringLiteral("caf\u00e9 & <b> \u4e2d"));
        // The message carries no xmlns, so this namespace can only be inherited from Header.
        QCOMPARE(m.element().ns(), XmppNs::Client);
        QCOMPARE(XmppStanza(items[2].element).status(), QStringLiteral("hi"));
        QCOMPARE(items[3].kind, XmppStreamParser::Item::StreamClose);
    }

    void plainChildren()
    {
        const XmppStanza s = firstStanza(
            "<message from='g@x' type='chat'><body>b</body><from_account_id>42</from_account_id>"
            "<x xmlns='http://jabber.org/protocol/muc#user'><invite from='k@x'/></x>"
            "<delay xmlns='urn:xmpp:delay' stamp='2020'/>"
            "<group_id>g<i>ignored</i>7</group_id><empty/></message>");
        // Only children in the stanza's own namespace count, in document order, so x and delay are
        // left out. For group_id, "g<i>ignored</i>7" is expected to give "7": text before a nested
        // element is dropped along with the nested text.
        const QList<PlainChild> expected{{QStringLiteral("body"), QStringLiteral("b")},
                                         {QStringLiteral("from_account_id"), QStringLiteral("42")},
                                         {QStringLiteral("group_id"), QStringLiteral("7")},
                                         {QStringLiteral("empty"), QString()}};
        QCOMPARE(s.plainChildren(), expected);
        QCOMPARE(s.lastPlainChild()->name, QStringLiteral("empty"));
        QVERIFY(s.hasMucUser());
        QCOMPARE(s.plainText(QStringLiteral("from_account_id")), QStringLiteral("42"));
        // An absent child gives no value at all, which keeps it distinct from a child that is
        // present but empty.
        QVERIFY(!s.plainText(QStringLiteral("errmsg")).has_value());

        const XmppStanza onlyErr =
            firstStanza("<message from='s@x'><errmsg>logged in elsewhere</errmsg></message>");
        QCOMPARE(onlyErr.lastPlainChild()->name, QStringLiteral("errmsg"));
        QCOMPARE(onlyErr.lastPlainChild()->text, QStringLiteral("logged in elsewhere"));
        QVERIFY(!onlyErr.hasBody());
        QVERIFY(!onlyErr.hasMucUser());
        // An x child is not enough, its namespace has to be the muc#user one.
        QVERIFY(!firstStanza("<message><x xmlns='jabber:x:conference'/></message>").hasMucUser());
        QVERIFY(!firstStanza("<message/>").lastPlainChild().has_value());
    }

    void errorStanza()
    {
        const XmppStanza s = firstStanza(
            "<message type='error' from='n@x'><error type='cancel' code='503'>"
            "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>"
            "<text xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'>gone</text></error></message>");
        QVERIFY(s.isError());
        // The condition is the name of a child element, while the message is the content of the
        // text element beside it. Both share one namespace, so the reader has to tell them apart
        // by name. The type and code are attributes of the error element.
        const XmppError e = s.error();
        QCOMPARE(e.kind, XmppError::Stanza);
        QCOMPARE(e.condition, QStringLiteral("service-unavailable"));
        QCOMPARE(e.message, QStringLiteral("gone"));
        QCOMPARE(e.type, QStringLiteral("cancel"));
        QCOMPARE(e.code, 503);
        // With no error child to read, the condition falls back to a fixed name instead of staying
        // empty.
        QCOMPARE(firstStanza("<presence type='error'/>").error().condition,
                 QStringLiteral("undefined-condition"));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Qt Test stores a plain string literal streamed into a row as a QString, so this column
        // must be declared as one.
        QTest::addColumn<QString>("condition");
        QTest::newRow("not well-formed")
            << (Header + "<message><body>x</bod></message>") << "not-well-formed";
        QTest::newRow("no stream header") << QByteArray("<message/>") << "invalid-namespace";
        // The local name is right here and the namespace is wrong, so a check of the name alone
        // would let it through.
        QTest::newRow("foreign root")
            << QByteArray("<stream xmlns='jabber:client'>") << "invalid-namespace";
        QTest::newRow("comment") << (Header + "<!-- c -->") << "restricted-xml";
        QTest::newRow("processing instruction") << (Header + "<?pi x?>") << "restricted-xml";
        // This row does without Header because a DOCTYPE has to come before the root element.
        QTest::newRow("dtd") << QByteArray(
                                    "<?xml version='1.0'?><!DOCTYPE a [<!ENTITY e 'x'>]><a/>")
                             << "restricted-xml";
        QTest::newRow("unknown entity")
            << (Header + "<message><body>&bogus;</body></message>") << "not-well-formed";
        QTest::newRow("text between stanzas") << (Header + "hello<message/>") << "not-well-formed";
        QTest::newRow("too deep") << (Header + QByteArray("<a>").repeated(40))
                                  << "policy-violation";
        // 600 * 1024 is 614400 bytes, and the stanza is never closed. The cap must therefore act
        // while the stanza is still growing, not when its end tag arrives.
        QTest::newRow("huge stanza")
            << (Header + "<message><body>" + QByteArray(600 * 1024, 'x')) << "policy-violation";
        // The start tag never ends, so no element is ever opened. The cap has to cover input that
        // is still waiting to become a tag.
        QTest::newRow("huge attribute")
            << (Header + "<message to='" + QByteArray(600 * 1024, 'y')) << "policy-violation";
    }
    void badInput()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, condition);
        XmppStreamParser p;
        const auto items = feedAll(p, data, 4096);
        QVERIFY(!items.isEmpty());
        // Items such as the stream opening may come before the error. It stays last although
        // feedAll goes on feeding, because a failed parser returns nothing more.
        QCOMPARE(items.last().kind, XmppStreamParser::Item::Error);
        QCOMPARE(items.last().condition, condition);
        QVERIFY(!items.last().message.isEmpty());
        QVERIFY(p.failed());
        QVERIFY(p.feed("<message/>").isEmpty()); // nothing after an error
        // reset() clears the failure and makes the parser expect a new stream, so Header alone
        // gives one item again.
        p.reset();
        QCOMPARE(p.feed(Header).size(), 1);
    }

    // Many small stanzas in a row are fine: the cap is per stanza.
    void capIsPerStanza()
    {
        // Each stanza below takes 232 bytes, far under this cap of 1024, but 200 of them with
        // their spaces make 46600. A count that was not restarted for each stanza would fail
        // early.
        XmppStreamParser p(1024);
        QByteArray data = Header;
        for (int i = 0; i < 200; ++i)
            data += "<message><body>" + QByteArray(200, 'z') + "</body></message> ";
        const auto items = feedAll(p, data, 500);
        // The stream opening and the 200 messages.
        QCOMPARE(items.size(), 201);
        QVERIFY(!p.failed());
    }

    void writer()
    {
        XmppElement m(QStringLiteral("message"), XmppNs::Client);
        m.setAttribute(QStringLiteral("to"), QStringLiteral("a'b\"c@x"));
        // U+0001 is not allowed in XML 1.0 even as a character reference, so the writer has to
        // drop it.
        m.appendChild(XmppElement(QStringLiteral("body"), XmppNs::Client)
                          .appendText(QStringLiteral("<&>'\" ok\u0001\u00e9")));
        m.appendChild(XmppElement(QStringLiteral("ping"), XmppNs::Ping));
        // The argument is the namespace already in force around the element. The message and body
        // match it and need no xmlns, while ping differs and declares its own. Quotes are escaped
        // in attribute values but stay as they are in text.
        QCOMPARE(m.toXml(XmppNs::Client),
                 QStringLiteral(
                     "<message to=\"a&apos;b&quot;c@x\"><body>&lt;&amp;&gt;'\" ok\u00e9</body>"
                     "<ping xmlns=\"urn:xmpp:ping\"/></message>"));
        // What is written reads back the same.
        const XmppStanza back = firstStanza(m.toXml(XmppNs::Client).toUtf8());
        QCOMPARE(back.to(), QStringLiteral("a'b\"c@x"));
        QCOMPARE(back.body(), QStringLiteral("<&>'\" ok\u00e9"));
    }

    void stanzaIds()
    {
        // The counter may already have moved, so the checks compare distances, not fixed values.
        // If a is 5, b is "m_6" and c is 7: the prefix does not start a count of its own.
        const QString a = XmppClient::nextId();
        const QString b = XmppClient::nextId(QStringLiteral("m_"));
        const QString c = XmppClient::nextId();
        QVERIFY(b.startsWith(QLatin1String("m_")));
        QCOMPARE(b.mid(2).toULongLong(), a.toULongLong() + 1);
        QCOMPARE(c.toULongLong(), a.toULongLong() + 2);
        // This client was never connected. Its sendMessage must return an empty id and leave the
        // counter alone, which the next id, c + 1, confirms.
        XmppClient idle;
        QVERIFY(idle.sendMessage(QStringLiteral("a@x"), QStringLiteral("chat"), QStringLiteral("b"))
                    .isEmpty());
        QCOMPARE(XmppClient::nextId().toULongLong(), c.toULongLong() + 1); // nothing taken
    }

    void mechanismChoice()
    {
        // The strongest mechanism stands last here, so taking the first match from the offered
        // list would fail.
        const QStringList all{QStringLiteral("PLAIN"), QStringLiteral("SCRAM-SHA-1"),
                              QStringLiteral("SCRAM-SHA-256")};
        QCOMPARE(SaslClient::choose(all, true), QStringLiteral("SCRAM-SHA-256"));
        QCOMPARE(SaslClient::choose({QStringLiteral("PLAIN"), QStringLiteral("SCRAM-SHA-1")}, true),
                 QStringLiteral("SCRAM-SHA-1"));
        QCOMPARE(SaslClient::choose({QStringLiteral("PLAIN")}, true), QStringLiteral("PLAIN"));
        // With the flag false PLAIN is refused, even when that leaves no mechanism at all.
        QCOMPARE(SaslClient::choose({QStringLiteral("PLAIN")}, false), QString());
        // SCRAM-SHA-1-PLUS is a mechanism of its own, so names must match whole and not by prefix.
        QCOMPARE(SaslClient::choose(
                     {QStringLiteral("DIGEST-MD5"), QStringLiteral("SCRAM-SHA-1-PLUS")}, true),
                 QString());
        SaslPlain plain(QStringLiteral("u"), QStringLiteral("p\u00e9"));
        QCOMPARE(plain.initialResponse(), QByteArray("\0u\0p\xc3\xa9", 6));
    }

    // The published exchanges of RFC 5802 (SHA-1) and RFC 7677 (SHA-256).
    void scramVectors_data()
    {
        // The hash algorithm travels as an int and is cast back in scramVectors().
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<QByteArray>("nonce");
        QTest::addColumn<QByteArray>("serverFirst");
        // The "c=biws" in these rows is base64 for "n,,", the header that opens the client's first
        // message.
        QTest::addColumn<QByteArray>("clientFinal");
        QTest::addColumn<QByteArray>("serverFinal");
        QTest::newRow("SHA-1")
            << int(QCryptographicHash::Sha1) << QByteArray("fyko+d2lbbFgONRv9qkxdawL")
            << QByteArray("r=fyko+d2lbbFgONRv9qkxdawL3rfcNHYJY1ZVvWVs7j,s=QSXCR+Q6sek8bf92,i=4096")
            << QByteArray("c=biws,r=fyko+d2lbbFgONRv9qkxdawL3rfcNHYJY1ZVvWVs7j,p="
                          "v0X8v3Bz2T0CJGbJQyF0X+HI4Ts=")
            << QByteArray("v=rmF9pqV8S7suAoZWja4dJRkFsKQ=");
        QTest::newRow("SHA-256") << int(QCryptographicHash::Sha256)
                                 << QByteArray("rOprNGfwEbeRWgbNEkqO")
                                 << QByteArray("r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$"
                                               "k0,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096")
                                 << QByteArray(
                                        "c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$"
                                        "k0,p=dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=")
                                 << QByteArray("v=6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4=");
    }
    void scramVectors()
    {
        QFETCH(int, algorithm);
        QFETCH(QByteArray, nonce);
        QFETCH(QByteArray, serverFirst);
        QFETCH(QByteArray, clientFinal);
        QFETCH(QByteArray, serverFinal);
        SaslScram scram(QCryptographicHash::Algorithm(algorithm), QStringLiteral("user"),
                        QStringLiteral("pencil"));
        // The nonce has to be fixed before initialResponse(), since it goes into that message and
        // into the proof computed later.
        scram.setClientNonce(nonce);
        QCOMPARE(scram.initialResponse(), "n,,n=user,r=" + nonce);
        QByteArray response;
        QVERIFY(scram.respond(serverFirst, response));
        QCOMPARE(response, clientFinal);
        // A wrong signature is refused without spoiling the exchange: the right one must still
        // pass afterwards.
        QVERIFY(!scram.verifySuccess("v=AAAA"));
        QVERIFY(scram.verifySuccess(serverFinal));
    }

    void scramRefusesBadChallenges_data()
    {
        // The client nonce is "abc" in all rows, and "abcdef" stands for a properly extended one.
        // That way a row fails for the reason in its name.
        QTest::addColumn<QByteArray>("challenge");
        QTest::newRow("foreign nonce") << QByteArray("r=other123,s=QSXCR+Q6sek8bf92,i=4096");
        // The server must add a part of its own, so echoing the client's nonce unchanged is not
        // enough.
        QTest::newRow("nonce not extended") << QByteArray("r=abc,s=QSXCR+Q6sek8bf92,i=4096");
        QTest::newRow("no salt") << QByteArray("r=abcdef,i=4096");
        QTest::newRow("zero iterations") << QByteArray("r=abcdef,s=QSXCR+Q6sek8bf92,i=0");
        // The client does the hashing work for each iteration, so a huge count must be turned down
        // before it starts.
        QTest::newRow("absurd iterations") << QByteArray("r=abcdef,s=QSXCR+Q6sek8bf92,i=999999999");
        QTest::newRow("mandatory extension")
            << QByteArray("m=ext,r=abcdef,s=QSXCR+Q6sek8bf92,i=4096");
        QTest::newRow("garbage") << QByteArray("\xff\x00,,==");
    }
    void scramRefusesBadChallenges()
    {
        QFETCH(QByteArray, challenge);
        SaslScram scram(QCryptographicHash::Sha1, QStringLiteral("user"), QStringLiteral("pencil"));
        scram.setClientNonce("abc");
        // Called for its effect on the exchange, the returned message is not needed here.
        scram.initialResponse();
        QByteArray response;
        QVERIFY(!scram.respond(challenge, response));
        QVERIFY(!scram.verifySuccess("v=AAAA"));
    }

    void userNameEscaped()
    {
        // Comma and equals sign have a meaning in SCRAM messages, so "a=b,c" is sent as
        // "a=3Db=2Cc". The equals sign has to be replaced first, or the one in "=2C" would be
        // escaped again.
        SaslScram scram(QCryptographicHash::Sha1, QStringLiteral("a=b,c"), QStringLiteral("p"));
        scram.setClientNonce("n");
        QCOMPARE(scram.initialResponse(), QByteArray("n,,n=a=3Db=2Cc,r=n"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include belongs to it, because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestXmppStanzas)
#include "tst_XmppStanzas.moc"
