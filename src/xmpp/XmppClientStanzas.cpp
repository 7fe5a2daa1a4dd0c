// Stanzas once logged in: iq tracking, roster, presences, messages, vCards and ping.
#include "xmpp/XmppClient.h"
#include "xmpp/XmppJid.h"
#include "xmpp/XmppNamespaces.h"
#include "foundation/util/Trace.h"

namespace {
constexpr int MaxPresenceBatch = 200;

XmppElement stanza(const QString& kind)
{
    return XmppElement(kind, XmppNs::Client);
}

QString vcardKey(const QString& jid)
{
    return XmppJid::bare(jid).toLower();
}
} // namespace

void XmppClient::handleStanza(const XmppElement& e)
{
    if (e.ns() == XmppNs::Client) {
        const XmppStanza s(e);
        if (s.isPresence()) {
            handlePresence(s);
            return;
        }
        QPointer<XmppClient> self(this);
        // Keep the arrival order: presences held for their batch go first.
        flushPresences();
        if (!self)
            return;
        if (s.isMessage()) {
            handleMessage(s);
            return;
        }
        if (s.isIq()) {
            handleIq(s);
            return;
        }
    }
    fail(XmppError::Stream, QStringLiteral("unsupported-stanza-type"),
         QStringLiteral("The server sent an unknown element <%1 xmlns=\"%2\">")
             .arg(e.name(), e.ns()),
         QStringLiteral("unsupported-stanza-type"));
}

QString XmppClient::trackIq(XmppElement iq, ReplyHandler onReply)
{
    QString id = iq.attribute(QStringLiteral("id"));
    if (id.isEmpty()) {
        id = nextId();
        iq.setAttribute(QStringLiteral("id"), id);
    }
    m_pending.insert(id, {iq.attribute(QStringLiteral("to")), std::move(onReply)});
    write(iq);
    return id;
}

QString XmppClient::sendIq(XmppElement iq, ReplyHandler onReply)
{
    if (!isLoggedIn())
        return QString();
    return trackIq(std::move(iq), std::move(onReply));
}

bool XmppClient::expectedReplySender(const QString& from, const QString& to) const
{
    const bool toSelf = to.isEmpty() || XmppJid::sameAddress(to, XmppJid::bare(m_jid));
    if (!toSelf)
        return XmppJid::sameAddress(from, to);
    return from.isEmpty() || XmppJid::sameAddress(from, XmppJid::bare(m_jid)) ||
           XmppJid::sameAddress(from, m_jid) || XmppJid::sameAddress(from, m_domain);
}

void XmppClient::handleIq(const XmppStanza& iq)
{
    const QString type = iq.type();
    if (type == QLatin1String("result") || type == QLatin1String("error")) {
        auto it = m_pending.find(iq.id());
        // A reply counts only from the address the request went to.
        if (it == m_pending.end() || !expectedReplySender(iq.from(), it->to)) {
            qCInfo(lcTrace) << "XMPP: ignored an unexpected iq reply" << iq.id();
            return;
        }
        const ReplyHandler handler = it->handler;
        m_pending.erase(it);
        if (m_pendingPing == iq.id())
            m_pendingPing.clear();
        if (handler)
            handler(iq);
        return;
    }
    if (type != QLatin1String("get") && type != QLatin1String("set")) {
        qCInfo(lcTrace) << "XMPP: ignored an iq of type" << type;
        return;
    }
    if (iq.id().isEmpty())
        return; // cannot be answered
    const XmppElement& e = iq.element();
    if (type == QLatin1String("get") && e.hasChild(QStringLiteral("ping"), XmppNs::Ping)) {
        XmppElement result = stanza(QStringLiteral("iq"));
        result.setAttribute(QStringLiteral("type"), QStringLiteral("result"))
            .setAttribute(QStringLiteral("id"), iq.id());
        if (!iq.from().isEmpty())
            result.setAttribute(QStringLiteral("to"), iq.from());
        write(result);
        return;
    }
    if (type == QLatin1String("set") && e.hasChild(QStringLiteral("query"), XmppNs::Roster) &&
        m_state == State::LoggedIn) {
        handleRosterPush(iq);
        return;
    }
    replyError(iq, QStringLiteral("cancel"), QStringLiteral("service-unavailable"));
}

void XmppClient::replyError(const XmppStanza& iq, const QString& type, const QString& condition)
{
    XmppElement reply = stanza(QStringLiteral("iq"));
    reply.setAttribute(QStringLiteral("type"), QStringLiteral("error"))
        .setAttribute(QStringLiteral("id"), iq.id());
    if (!iq.from().isEmpty())
        reply.setAttribute(QStringLiteral("to"), iq.from());
    XmppElement error = stanza(QStringLiteral("error"));
    error.setAttribute(QStringLiteral("type"), type)
        .appendChild(XmppElement(condition, XmppNs::Stanzas));
    reply.appendChild(error);
    write(reply);
}

static XmppRosterItem readRosterItem(const XmppElement& item)
{
    XmppRosterItem r;
    r.jid = XmppJid::bare(item.attribute(QStringLiteral("jid")));
    r.name = item.attribute(QStringLiteral("name"));
    r.subscription = item.attribute(QStringLiteral("subscription"));
    if (r.subscription.isEmpty())
        r.subscription = QStringLiteral("none");
    r.ask = item.attribute(QStringLiteral("ask"));
    for (const auto& g : item.children()) {
        if (g.name() == QLatin1String("group"))
            r.groups << g.text();
    }
    return r;
}

void XmppClient::fetchRoster()
{
    XmppElement iq = stanza(QStringLiteral("iq"));
    iq.setAttribute(QStringLiteral("type"), QStringLiteral("get"))
        .appendChild(XmppElement(QStringLiteral("query"), XmppNs::Roster));
    trackIq(iq, [this](const XmppStanza& reply) {
        QPointer<XmppClient> self(this);
        if (reply.type() == QLatin1String("result")) {
            QList<XmppRosterItem> items;
            const XmppElement query =
                reply.element().child(QStringLiteral("query"), XmppNs::Roster);
            for (const auto& c : query.children()) {
                if (c.name() != QLatin1String("item") ||
                    c.attribute(QStringLiteral("jid")).isEmpty())
                    continue;
                XmppRosterItem item = readRosterItem(c);
                if (auto old = rosterItem(item.jid)) {
                    item.resources = old->resources;
                    item.show = old->show;
                    item.status = old->status;
                }
                items.append(item);
            }
            m_roster = items;
            reindexRoster();
            Q_EMIT rosterLoaded();
            if (!self || !isLoggedIn())
                return;
        } else {
            // Not an end of the connection: the presence still goes out.
            qCWarning(lcTrace) << "XMPP: the roster could not be fetched:" << reply.error().condition;
        }
        XmppElement presence = stanza(QStringLiteral("presence"));
        presence.appendChild(stanza(QStringLiteral("status")).appendText(QStringLiteral("Online")));
        presence.appendChild(stanza(QStringLiteral("priority")).appendText(QStringLiteral("5")));
        write(presence);
    });
}

void XmppClient::handleRosterPush(const XmppStanza& iq)
{
    // Only the own account's server may change the roster (RFC 6121, 2.1.6).
    if (!iq.from().isEmpty() && !XmppJid::sameAddress(iq.from(), XmppJid::bare(m_jid))) {
        replyError(iq, QStringLiteral("cancel"), QStringLiteral("service-unavailable"));
        return;
    }
    const XmppElement query = iq.element().child(QStringLiteral("query"), XmppNs::Roster);
    const XmppElement itemElement = query.child(QStringLiteral("item"));
    if (itemElement.isNull() || itemElement.attribute(QStringLiteral("jid")).isEmpty()) {
        replyError(iq, QStringLiteral("modify"), QStringLiteral("bad-request"));
        return;
    }
    XmppElement result = stanza(QStringLiteral("iq"));
    result.setAttribute(QStringLiteral("type"), QStringLiteral("result"))
        .setAttribute(QStringLiteral("id"), iq.id());
    write(result);

    XmppRosterItem item = readRosterItem(itemElement);
    const qsizetype i = rosterIndex(item.jid);
    if (i >= 0 && item.subscription == QLatin1String("remove")) {
        // The last item takes the removed one's place: no push costs the roster's length.
        const qsizetype last = m_roster.size() - 1;
        m_rosterIndex.remove(m_roster.at(i).jid.toCaseFolded());
        if (i != last) {
            m_roster.swapItemsAt(i, last);
            m_rosterIndex.insert(m_roster.at(i).jid.toCaseFolded(), i);
        }
        m_roster.removeLast();
        Q_EMIT rosterItemRemoved(item.jid);
        return;
    }
    if (i >= 0) {
        item.resources = m_roster.at(i).resources;
        item.show = m_roster.at(i).show;
        item.status = m_roster.at(i).status;
        m_roster[i] = item;
        Q_EMIT rosterItemChanged(item);
        return;
    }
    if (item.subscription == QLatin1String("remove"))
        return;
    m_rosterIndex.insert(item.jid.toCaseFolded(), m_roster.size());
    m_roster.append(item);
    Q_EMIT rosterItemChanged(item);
}

qsizetype XmppClient::rosterIndex(const QString& jid) const
{
    return m_rosterIndex.value(XmppJid::bare(jid).toCaseFolded(), -1);
}

void XmppClient::reindexRoster()
{
    m_rosterIndex.clear();
    m_rosterIndex.reserve(m_roster.size());
    for (qsizetype i = 0; i < m_roster.size(); ++i)
        m_rosterIndex.insert(m_roster.at(i).jid.toCaseFolded(), i);
}

std::optional<XmppRosterItem> XmppClient::rosterItem(const QString& jid) const
{
    const qsizetype i = rosterIndex(jid);
    if (i < 0)
        return std::nullopt;
    return m_roster.at(i);
}

void XmppClient::updateRosterPresence(const XmppStanza& presence)
{
    const QString type = presence.type();
    const bool available = type.isEmpty();
    if (!available && type != QLatin1String("unavailable"))
        return;
    const qsizetype i = rosterIndex(presence.from());
    if (i >= 0) {
        XmppRosterItem& item = m_roster[i];
        const QString resource = XmppJid::resource(presence.from());
        item.resources.removeAll(resource);
        if (available)
            item.resources.append(resource);
        item.show = available ? presence.show() : QString();
        item.status = presence.status();
        Q_EMIT rosterPresenceChanged(item);
        return;
    }
}

void XmppClient::handlePresence(const XmppStanza& presence)
{
    QPointer<XmppClient> self(this);
    updateRosterPresence(presence);
    if (!self)
        return;
    m_presenceBatch.append(presence);
    if (m_presenceBatch.size() >= MaxPresenceBatch)
        flushPresences();
    else
        m_presenceTimer.start(); // restarted by each presence within the millisecond
}

void XmppClient::flushPresences()
{
    m_presenceTimer.stop();
    if (m_presenceBatch.isEmpty())
        return;
    const QList<XmppStanza> batch = std::exchange(m_presenceBatch, {});
    Q_EMIT presencesReceived(batch);
}

void XmppClient::handleMessage(const XmppStanza& message)
{
    QPointer<XmppClient> self(this);
    const XmppElement invite = message.element()
                                   .child(QStringLiteral("x"), XmppNs::MucUser)
                                   .child(QStringLiteral("invite"));
    if (!invite.isNull()) {
        Q_EMIT mucInvitationReceived(XmppJid::bare(message.from()),
                                     invite.attribute(QStringLiteral("from")),
                                     invite.child(QStringLiteral("reason")).text());
        if (!self || !isLoggedIn())
            return;
    }
    Q_EMIT messageReceived(message);
}

QString XmppClient::sendMessage(const QString& to, const QString& type, const QString& body,
                                const QString& id)
{
    if (!isLoggedIn())
        return QString();
    const QString messageId = id.isEmpty() ? nextId(QStringLiteral("m_")) : id;
    XmppElement m = stanza(QStringLiteral("message"));
    m.setAttribute(QStringLiteral("to"), to).setAttribute(QStringLiteral("type"), type);
    m.setAttribute(QStringLiteral("id"), messageId);
    m.appendChild(stanza(QStringLiteral("body")).appendText(body));
    write(m);
    return messageId;
}

bool XmppClient::sendPresence(const QString& to, const QString& type)
{
    if (!isLoggedIn())
        return false;
    XmppElement p = stanza(QStringLiteral("presence"));
    if (!to.isEmpty())
        p.setAttribute(QStringLiteral("to"), to);
    if (!type.isEmpty())
        p.setAttribute(QStringLiteral("type"), type);
    write(p);
    return true;
}

bool XmppClient::sendStanza(const XmppElement& element)
{
    if (!isLoggedIn())
        return false;
    write(element);
    return true;
}

QString XmppClient::sendPing()
{
    if (!isLoggedIn())
        return QString();
    // Only the latest ping is waited for, so an unanswering server cannot grow the table.
    if (!m_pendingPing.isEmpty())
        m_pending.remove(m_pendingPing);
    XmppElement iq = stanza(QStringLiteral("iq"));
    iq.setAttribute(QStringLiteral("type"), QStringLiteral("get"))
        .setAttribute(QStringLiteral("to"), m_domain)
        .appendChild(XmppElement(QStringLiteral("ping"), XmppNs::Ping));
    m_pendingPing = trackIq(iq, nullptr);
    return m_pendingPing;
}

static XmppVCard readVCard(const XmppElement& card)
{
    XmppVCard v;
    v.fullName = card.child(QStringLiteral("FN")).text();
    v.nickname = card.child(QStringLiteral("NICKNAME")).text();
    const XmppElement photo = card.child(QStringLiteral("PHOTO"));
    v.photoType = photo.child(QStringLiteral("TYPE")).text();
    v.photo = QByteArray::fromBase64(photo.child(QStringLiteral("BINVAL")).text().toLatin1());
    return v;
}

void XmppClient::requestVCard(const QString& jid)
{
    const QString key = jid.isEmpty() ? vcardKey(m_jid) : vcardKey(jid);
    if (m_vcards.contains(key)) {
        const XmppVCard card = m_vcards.value(key);
        QMetaObject::invokeMethod(
            this, [this, key, card] { Q_EMIT vCardReceived(key, card); }, Qt::QueuedConnection);
        return;
    }
    if (!isLoggedIn() || m_vcardsAsked.contains(key))
        return;
    m_vcardsAsked.insert(key);
    XmppElement iq = stanza(QStringLiteral("iq"));
    iq.setAttribute(QStringLiteral("type"), QStringLiteral("get"));
    if (key != vcardKey(m_jid))
        iq.setAttribute(QStringLiteral("to"), XmppJid::bare(jid));
    iq.appendChild(XmppElement(QStringLiteral("vCard"), XmppNs::VCard));
    trackIq(iq, [this, key](const XmppStanza& reply) {
        m_vcardsAsked.remove(key);
        // A missing card is cached empty, so it is not asked again in this run.
        const XmppVCard card =
            reply.type() == QLatin1String("result")
                ? readVCard(reply.element().child(QStringLiteral("vCard"), XmppNs::VCard))
                : XmppVCard();
        m_vcards.insert(key, card);
        Q_EMIT vCardReceived(key, card);
    });
}

std::optional<XmppVCard> XmppClient::cachedVCard(const QString& jid) const
{
    const auto it = m_vcards.constFind(vcardKey(jid));
    if (it == m_vcards.cend())
        return std::nullopt;
    return *it;
}
