#include "foundation/model/RecordLayout.h"

#include <QCborArray>
#include <QCborMap>
#include <QStringList>
#include <array>

namespace {

constexpr int keptLayouts = 8;

struct KeptLayouts
{
    std::array<std::shared_ptr<const RecordLayout>, keptLayouts> layouts;
    int next = 0;
};

thread_local KeptLayouts kept;

} // namespace

std::shared_ptr<const RecordLayout> RecordLayout::of(const QJsonObject& object)
{
    for (const auto& layout : kept.layouts)
        if (layout && layout->matches(object))
            return layout;
    auto layout = std::make_shared<const RecordLayout>(object);
    kept.layouts[kept.next] = layout;
    kept.next = (kept.next + 1) % keptLayouts;
    return layout;
}

RecordLayout::RecordLayout(const QJsonObject& object)
{
    const qsizetype n = object.size();
    m_keys.reserve(n);
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it)
        m_keys.append(it.key());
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

bool RecordLayout::matches(const QJsonObject& object) const
{
    if (object.size() != m_keys.size())
        return false;
    // A decoded object is a map of the same kind: its keys compare in place.
    const QCborMap map = QCborMap::fromJsonObject(object);
    qsizetype i = 0;
    for (auto it = map.constBegin(), end = map.constEnd(); it != end; ++it, ++i)
        if (!(it.key() == m_cborKeys.at(i)))
            return false;
    return true;
}
