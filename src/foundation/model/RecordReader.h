#pragma once

#include "foundation/model/RecordField.h"
#include "foundation/model/RecordKey.h"
#include "foundation/model/RecordLayout.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QtNumeric>
#include <memory>
#include <optional>

// The one construction rule of every record. A constructor makes a reader over its value
// and reads its fields one by one:
// - built from null (or nothing), no call sets anything: every field keeps its unset value;
// - a member that is present, even null, sets the field, converted to the field's type;
// - a missing member sets the fallback; a value that is not an object has no members.
// A member of the wrong shape (an object for a number, a scalar for a list) counts as
// missing. Nested records are built by their own constructors; past a nesting depth no
// deeper record is built, so no value can exhaust the stack.
class RecordReader
{
public:
    explicit RecordReader(const QJsonValue& value);

    bool isNull() const { return m_null; }
    bool has(RecordKey key) const { return find(key) >= 0; }
    // The member under key; undefined when missing.
    QJsonValue member(RecordKey key) const
    {
        const qsizetype i = find(key);
        return i >= 0 ? QJsonValue(at(i)) : QJsonValue(QJsonValue::Undefined);
    }

    template <class F> void text(F& field, RecordKey key, const Text& fallback = Text(QString()))
    {
        if (m_null)
            return;
        const qsizetype i = find(key);
        RecordFieldTraits<F>::set(field, i >= 0 ? toText(at(i), fallback) : fallback);
    }
    template <class F> void integer(F& field, RecordKey key, int fallback = 0)
    {
        if (m_null)
            return;
        const qsizetype i = find(key);
        RecordFieldTraits<F>::set(field, i >= 0 ? toInt(at(i), fallback) : fallback);
    }
    template <class F> void real(F& field, RecordKey key, double fallback = 0)
    {
        if (m_null)
            return;
        const qsizetype i = find(key);
        RecordFieldTraits<F>::set(field, i >= 0 ? toReal(at(i), fallback) : fallback);
    }
    template <class F> void yesNo(F& field, RecordKey key, bool fallback = false)
    {
        if (m_null)
            return;
        const qsizetype i = find(key);
        RecordFieldTraits<F>::set(field, i >= 0 ? toYesNo(at(i), fallback) : fallback);
    }
    // Yes only for the text "true"; anything else (the JSON true included) is no.
    template <class F> void trueText(F& field, RecordKey key)
    {
        if (!m_null)
            RecordFieldTraits<F>::set(field, member(key) == QLatin1String("true"));
    }
    // The member as it came; null and missing are absent (undefined).
    template <class F> void raw(F& field, RecordKey key)
    {
        if (!m_null)
            RecordFieldTraits<F>::set(field, toRaw(member(key)));
    }

    // One record per element, in order; a null element gives a record built from null.
    // Missing, null or not an array: the list is empty.
    template <class F> void list(F& field, RecordKey key)
    {
        if (m_null)
            return;
        using L = RecordValueType<F>;
        if constexpr (IsOptional<L>::value) {
            RecordFieldTraits<F>::set(field, buildList<typename L::value_type>(key));
        } else {
            RecordFieldTraits<F>::set(field, buildList<L>(key));
        }
    }

    // A nested record built from the member whenever the key is present.
    template <class F> void record(F& field, RecordKey key)
    {
        if (!has(key))
            return;
        using P = RecordValueType<F>;
        RecordFieldTraits<F>::set(field, build<typename P::element_type>(member(key)));
    }

    // Builds a nested record, or none past the depth limit.
    template <class T> static std::shared_ptr<T> build(const QJsonValue& value)
    {
        DepthGuard guard;
        if (!guard.ok)
            return nullptr;
        return std::make_shared<T>(value);
    }

    // The conversion table.
    static Text toText(const QJsonValue& v, const Text& fallback = Text(QString()));
    static int toInt(const QJsonValue& v, int fallback = 0);
    static double toReal(const QJsonValue& v, double fallback = 0);
    static bool toYesNo(const QJsonValue& v, bool fallback = false);
    static QJsonValue toRaw(const QJsonValue& v);
    // The same table for a member read in place.
    static Text toText(QJsonValueConstRef v, const Text& fallback = Text(QString()));
    static int toInt(QJsonValueConstRef v, int fallback = 0);
    static double toReal(QJsonValueConstRef v, double fallback = 0);
    static bool toYesNo(QJsonValueConstRef v, bool fallback = false);

    // Helpers of the table, also used where a number is written as text.
    static QString numberText(double d);
    static int wrapToInt(double d);
    // A text read as a decimal number (white space around it ignored; sign, fraction and
    // exponent allowed); the empty text is 0, anything else not-a-number.
    static double parseNumber(QStringView text);

    static constexpr int maxDepth = 512;

private:
    template <class T> struct IsOptional : std::false_type
    {
    };
    template <class T> struct IsOptional<std::optional<T>> : std::true_type
    {
    };

    struct DepthGuard
    {
        DepthGuard() : ok(++depth <= maxDepth) {}
        ~DepthGuard() { --depth; }
        bool ok;
    };

    template <class L> L buildList(RecordKey key) const
    {
        using T = typename L::value_type::element_type;
        L out;
        const QJsonValue v = member(key);
        if (!v.isArray())
            return out;
        const QJsonArray a = v.toArray();
        DepthGuard guard;
        if (!guard.ok)
            return out;
        out.reserve(a.size());
        for (qsizetype i = 0, n = a.size(); i < n; ++i)
            out.append(std::make_shared<T>(a.at(i)));
        return out;
    }

    // The members are found through the object's layout (its keys with a hash table over
    // them): a field's lookup is a probe and one comparison. Looking each field up in the
    // decoded object instead costs more than decoding it.
    qsizetype find(RecordKey key) const
    {
        return m_layout ? m_members.of(m_layout->indexOf(key)) : -1;
    }
    QJsonValueConstRef at(qsizetype i) const { return *(m_object.constBegin() + i); }

    static thread_local int depth;
    QJsonObject m_object;
    std::shared_ptr<const RecordLayout> m_layout;
    RecordLayout::Members m_members;
    bool m_null;
};
