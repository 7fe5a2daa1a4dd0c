#include "foundation/model/RecordLayout.h"

#include <QCborArray>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr int keptLayouts = 8;
// A kept layout grows by the keys of an object that differs from it by at most these many
// keys; an object further apart has a layout of its own.
constexpr qsizetype mostApart = 8;

struct KeptLayouts
{
    std::array<std::shared_ptr<const RecordLayout>, keptLayouts> layouts;
    int last = 0; // the last one matched, tried first
    int next = 0; // the one a new layout replaces
};

thread_local KeptLayouts kept;

QList<QString> keysOf(const QJsonObject& object)
{
    QList<QString> keys;
    keys.reserve(object.size());
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it)
        keys.append(it.key());
    return keys;
}

// Both lists in the order a decoded object keeps its keys; the keys of both, once each.
QList<QString> unionOf(const QList<QString>& a, const QList<QString>& b)
{
    QList<QString> out;
    out.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

} // namespace

std::shared_ptr<const RecordLayout> RecordLayout::of(const QJsonObject& object, Members& members)
{
    // A decoded object is a map of the same kind: its keys compare in place.
    const QCborMap map = QCborMap::fromJsonObject(object);
    const qsizetype n = object.size();
    for (int k = 0; k < keptLayouts; ++k) {
        const int i = (kept.last + k) % keptLayouts;
        const auto& layout = kept.layouts[i];
        if (layout && layout->place(map, n, members)) {
            kept.last = i;
            return layout;
        }
    }

    QList<QString> keys = keysOf(object);
    int slot = -1;
    // Members left out make objects of one kind differ: grow the closest kept layout.
    if (std::is_sorted(keys.begin(), keys.end())) {
        qsizetype best = mostApart + 1;
        for (int i = 0; i < keptLayouts; ++i) {
            const auto& layout = kept.layouts[i];
            if (!layout || !layout->m_sorted)
                continue;
            const qsizetype same = layout->common(keys);
            const qsizetype apart = (keys.size() - same) + (layout->size() - same);
            if (same > 0 && apart < best) {
                best = apart;
                slot = i;
            }
        }
        if (slot >= 0)
            keys = unionOf(kept.layouts[slot]->m_keys, keys);
    }
    if (slot < 0) {
        slot = kept.next;
        kept.next = (kept.next + 1) % keptLayouts;
    }
    auto layout = std::make_shared<const RecordLayout>(std::move(keys));
    kept.layouts[slot] = layout;
    kept.last = slot;
    if (!layout->place(map, n, members)) {
        // Keys out of the usual order: looked up one by one in this object's own layout.
        auto own = std::make_shared<const RecordLayout>(keysOf(object));
        own->place(map, n, members);
        return own;
    }
    return layout;
}

RecordLayout::RecordLayout(QList<QString> keys)
    : m_keys(std::move(keys)), m_sorted(std::adjacent_find(m_keys.begin(), m_keys.end(),
                                                            std::greater_equal<>()) == m_keys.end())
{
    const qsizetype n = m_keys.size();
    // One container holds all the keys; each value refers into it.
    const QCborArray cbor = QCborArray::fromStringList(QStringList(m_keys));
    m_cborKeys.reserve(n);
    for (const QCborValue& key : cbor)
        m_cborKeys.append(key);

    qsizetype capacity = 16;
    while (capacity < 2 * n)
        capacity *= 2;
    m_slots.fill(Slot{0, -1, 0, nullptr}, capacity);
    m_mask = quint32(capacity - 1);
    for (qint32 i = 0; i < qint32(n); ++i) {
        const QString& key = m_keys.at(i);
        const quint32 h = RecordKey::hashOf(key.utf16(), key.size());
        quint32 s = h & m_mask;
        while (m_slots.at(s).index >= 0)
            s = (s + 1) & m_mask;
        m_slots[s] = Slot{h, i, qint32(key.size()), nullptr};
    }
}

bool RecordLayout::place(const QCborMap& map, qsizetype n, Members& members) const
{
    const qsizetype m = m_keys.size();
    if (n > m)
        return false;
    auto it = map.constBegin();
    if (n == m) {
        for (qsizetype i = 0; i < n; ++i, ++it)
            if (!(it.key() == m_cborKeys.at(i)))
                return false;
        members.direct = true;
        return true;
    }
    // The object's keys in the layout's order, some of the layout's left out.
    members.index.resize(m);
    qsizetype skips = m - n;
    qsizetype j = 0;
    for (qsizetype i = 0; i < n; ++i, ++it) {
        while (!(it.key() == m_cborKeys.at(j))) {
            if (skips-- == 0)
                return false;
            members.index[j++] = -1;
        }
        members.index[j++] = qint32(i);
    }
    for (; j < m; ++j)
        members.index[j] = -1;
    members.direct = false;
    return true;
}

qsizetype RecordLayout::indexOf(const QString& key) const
{
    const quint32 h = RecordKey::hashOf(key.utf16(), key.size());
    for (quint32 s = h & m_mask;; s = (s + 1) & m_mask) {
        const Slot& slot = m_slots[s];
        if (slot.index < 0)
            return -1;
        if (slot.hash == h && m_keys.at(slot.index) == key)
            return slot.index;
    }
}

qsizetype RecordLayout::common(const QList<QString>& keys) const
{
    qsizetype same = 0;
    for (const QString& key : keys)
        same += indexOf(key) >= 0;
    return same;
}
