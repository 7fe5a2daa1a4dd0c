// The chat message body document and the reader of the server's plain children.
#include "chat/connection/ExtGroupID.h"
#include "chat/models/ChatMessageBodyModel.h"
#include "chat/models/ChatMessageType.h"
#include "xmpp/XmppNamespaces.h"

#include <QDomDocument>
#include <QTest>

// Each test works on strings and objects in memory, so none depends on a server or on another
// test's data. Bodies are written with toXML() and read back with setBody(), so both directions
// are checked against each other.
class TestChatMessageFormat : public QObject
{
    Q_OBJECT

    static QStringList elementNames(const QString& xml)
    {
        QDomDocument doc;
        // Text that does not parse gives one name that no field has, so the comparison fails
        // visibly instead of matching an empty list.
        if (!doc.setContent(xml))
            return {QStringLiteral("<not xml>")};
        QStringList names;
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            names << e.tagName();
        // Sorting makes the check independent of the order the fields are written in; expected
        // lists must therefore be alphabetical.
        names.sort();
        return names;
    }

private Q_SLOTS:
    void textTravelsAsBase64OfUtf8()
    {
        const QString typed = QStringLiteral("Grüße, 你好 & <b>bye</b> 🙂");
        const auto body = ChatMessageBodyModel::makeText(QStringLiteral("12"), typed);
        QCOMPARE(*body->text, QString::fromLatin1(typed.toUtf8().toBase64()));
        // The encoded text has to stay on one line, however long the typed text is.
        QVERIFY(!body->text->contains(QLatin1Char('\n')));
        ChatMessageBodyModel read;
        QVERIFY(read.setBody(body->toXML()));
        QCOMPARE(read.decodedText(), typed);
        QCOMPARE(*read.message_type, ChatMessageType::TEXT);
        QCOMPARE(*read.message_id, QStringLiteral("12"));
    }

    void bodiesHoldOnlyTheirFields()
    {
        const auto image = ChatMessageBodyModel::makeImage(QStringLiteral("3"), QStringLiteral("img-9"));
        QCOMPARE(elementNames(image->toXML()),
                 (QStringList{QStringLiteral("image_thumb"), QStringLiteral("image_url"),
                              QStringLiteral("message_id"), QStringLiteral("message_type")}));
        const auto audio = ChatMessageBodyModel::makeAudio(QStringLiteral("4"), QStringLiteral("v-1"), 5);
        // The duration is a number turned into text without padding: 5 gives "5" and 2.5 gives
        // "2.5".
        QCOMPARE(*audio->duration, QStringLiteral("5"));
        QCOMPARE(*ChatMessageBodyModel::makeAudio({}, {}, 2.5)->duration, QStringLiteral("2.5"));
        // An audio body has no element names of its own for the clip: it travels in video_url and
        // video_thumb, and only duration sets it apart from those.
        QCOMPARE(elementNames(audio->toXML()),
                 (QStringList{QStringLiteral("duration"), QStringLiteral("message_id"),
                              QStringLiteral("message_type"), QStringLiteral("video_thumb"),
                              QStringLiteral("video_url")}));
        QVERIFY(audio->toXML().startsWith(QLatin1String("<body>")));
        QVERIFY(audio->toXML(QStringLiteral("root")).startsWith(QLatin1String("<root>")));
    }

    void valuesAreEscaped()
    {
        ChatMessageBodyModel b;
        b.sticker_url = QStringLiteral("a&b<c>d");
        const QString xml = b.toXML();
        QVERIFY2(xml.contains(QLatin1String("a&amp;b&lt;c&gt;d")), qPrintable(xml));
        ChatMessageBodyModel back;
        QVERIFY(back.setBody(xml));
        QCOMPARE(*back.sticker_url, *b.sticker_url);
    }

    void readingByLocalName()
    {
        ChatMessageBodyModel b;
        b.duration = QStringLiteral("kept");
        // The root's name and namespace do not matter, unknown children are skipped, and of two
        // text elements the later one wins. A field the document lacks keeps its old value, so
        // duration stays "kept".
        QVERIFY(b.setBody(QStringLiteral(
            "<anything xmlns='urn:x'><text>first</text><unknown>u</unknown>"
            "<text>second</text>\n  <message_type>image</message_type></anything>")));
        QCOMPARE(*b.text, QStringLiteral("second"));
        QCOMPARE(*b.message_type, QStringLiteral("image"));
        QCOMPARE(*b.duration, QStringLiteral("kept"));
        QVERIFY(!b.image_url);
        // Both an unclosed document and plain words are refused with false.
        QVERIFY(!b.setBody(QStringLiteral("<body><text>open")));
        QVERIFY(!b.setBody(QStringLiteral("plain words")));
    }

    void lastPlainChildNamesItselfGroupId()
    {
        ExtGroupID::enable();
        XmppElement m(QStringLiteral("message"), XmppNs::Client);
        m.appendChild(XmppElement(QStringLiteral("errmsg"), XmppNs::Client)
                          .appendText(QStringLiteral("signed in elsewhere")));
        const XmppStanza s(m);
        const auto last = ExtGroupID::lastOf(s);
        QVERIFY(last);
        // The name is "group_id" although the child was errmsg; the child's own name only decides
        // which field gets the text, here errorMessage, while groupID stays unset.
        QCOMPARE(last->getElementName(), QStringLiteral("group_id"));
        QCOMPARE(*last->errorMessage, QStringLiteral("signed in elsewhere"));
        QVERIFY(!last->groupID);
    }
};

QTEST_GUILESS_MAIN(TestChatMessageFormat)
#include "tst_ChatMessageFormat.moc"
