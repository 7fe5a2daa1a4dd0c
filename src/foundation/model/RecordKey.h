#pragma once

#include <QLatin1String>
#include <QtGlobal>
#include <type_traits>

// A member key as a record names it: the text and its hash, worked out when the code is
// compiled, since every key is a literal.
class RecordKey
{
public:
    // The same hash over any code units (Latin-1 bytes or UTF-16). Defined before the
    // constructor: clang evaluates a consteval call only with what it has seen so far.
    template <class Ch> static constexpr quint32 hashOf(const Ch* s, qsizetype n)
    {
        quint32 h = 2166136261u;
        for (qsizetype k = 0; k < n; ++k)
            h = (h ^ quint32(std::make_unsigned_t<Ch>(s[k]))) * 16777619u;
        return h;
    }

    consteval RecordKey(QLatin1String key) : m_key(key), m_hash(hashOf(key.data(), key.size())) {}

    QLatin1String text() const { return m_key; }
    quint32 hash() const { return m_hash; }

private:
    QLatin1String m_key;
    quint32 m_hash;
};
