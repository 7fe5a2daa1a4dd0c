#pragma once

#include "foundation/model/RecordKey.h"

#include <QCborMap>
#include <QCborValue>
#include <QJsonObject>
#include <QList>
#include <QVarLengthArray>
#include <QString>
#include <memory>

// The keys of decoded objects in their order, with a hash table over them, so that a
// record's field is found by one probe. The answers of a server repeat a few kinds of
// object many times, each with some members left out: a layout is kept per thread for
// the last kinds seen, holding every key seen of its kind, and an object whose keys are
// among them is matched against it key by key in place, without copying its keys.
class RecordLayout
{
public:
    // Where an object's members lie in a layout: by the layout's key index, the member's
    // index or -1; direct when the object has every key (the two indexes are the same).
    struct Members
    {
        bool direct = true;
        QVarLengthArray<qint32, 32> index;

        qsizetype of(qsizetype key) const { return direct || key < 0 ? key : index[key]; }
    };

    // The layout of object (not empty), and where its members lie in it: a kept layout
    // holding all its keys, else a new one (a kept one grown by the object's keys when the
    // two differ by a few keys).
    static std::shared_ptr<const RecordLayout> of(const QJsonObject& object, Members& members);

    explicit RecordLayout(QList<QString> keys);

    qsizetype size() const { return m_keys.size(); }

    // The key index of key, or -1.
    qsizetype indexOf(RecordKey key) const
    {
        const quint32 h = key.hash();
        for (quint32 s = h & m_mask;; s = (s + 1) & m_mask) {
            const Slot& slot = m_slots[s];
            if (slot.index < 0)
                return -1;
            if (slot.hash == h && slot.size == key.text().size() &&
                (slot.checked == key.text().data() || check(slot, key)))
                return slot.index;
        }
    }

private:
    struct Slot
    {
        quint32 hash;
        qint32 index; // -1: empty
        qint32 size;  // of the member's key
        // Where the text of the last key found here lies: the same text at the same place
        // needs no second comparison. Layouts are kept per thread.
        mutable const char* checked;
    };

    bool check(const Slot& slot, RecordKey key) const
    {
        if (!sameKey(m_keys[slot.index], key.text()))
            return false;
        slot.checked = key.text().data();
        return true;
    }

    // Places the members of map (of n members) when all its keys are here.
    bool place(const QCborMap& map, qsizetype n, Members& members) const;
    // How many of keys are here.
    qsizetype common(const QList<QString>& keys) const;
    qsizetype indexOf(const QString& key) const;
    static bool sameKey(const QString& member, QLatin1String key)
    {
        const QChar* a = member.constData();
        const char* b = key.data();
        for (qsizetype k = 0, n = key.size(); k < n; ++k)
            if (a[k].unicode() != uchar(b[k]))
                return false;
        return true;
    }

    QList<QString> m_keys;
    QList<QCborValue> m_cborKeys; // the same keys, to compare with an object's in place
    QList<Slot> m_slots;
    quint32 m_mask = 0;
    bool m_sorted; // strictly ascending keys, as a decoded object keeps them
};
