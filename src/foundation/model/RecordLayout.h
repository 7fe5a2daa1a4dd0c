#pragma once

#include "foundation/model/RecordKey.h"

#include <QCborValue>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

// The keys of a decoded object in its order, with a hash table over them, so that a
// record's field is found by one probe. The answers of a server repeat a few shapes of
// object many times: a layout is kept per thread for the last shapes seen, and an object
// of a known shape is matched against it key by key in place, without copying its keys.
class RecordLayout
{
public:
    // The layout of object (not empty): a kept one when its keys are the same, else a new one.
    static std::shared_ptr<const RecordLayout> of(const QJsonObject& object);

    explicit RecordLayout(const QJsonObject& object);

    // The member index of key, or -1.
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

    bool matches(const QJsonObject& object) const;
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
};
