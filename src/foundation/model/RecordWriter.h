#pragma once

#include "foundation/model/RecordField.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QStringList>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

// Writes a record's stored copy: every field under its own name, in a form that the
// record's constructor reads back to the same value (an absent text as null, a
// not-a-number real as the text "NaN", nested records as their stored copies).
class RecordWriter
{
public:
    template <class F> RecordWriter& put(QLatin1String name, const F& field)
    {
        m_object.insert(name, toStored(RecordFieldTraits<F>::get(field)));
        return *this;
    }
    // A nested record that is absent is left out, so that it stays absent when read back.
    template <class F> RecordWriter& putRecord(QLatin1String name, const F& field)
    {
        if (const auto& p = RecordFieldTraits<F>::get(field))
            m_object.insert(name, p->toStored());
        return *this;
    }
    // A yes/no that is read as yes only from the text "true".
    template <class F> RecordWriter& putTrueText(QLatin1String name, const F& field)
    {
        const bool b = RecordFieldTraits<F>::get(field);
        m_object.insert(name, b ? QStringLiteral("true") : QStringLiteral("false"));
        return *this;
    }

    QJsonObject object() const { return m_object; }

    static QJsonValue toStored(const Text& t)
    {
        return t.isAbsent() ? QJsonValue(QJsonValue::Null) : QJsonValue(t.toString());
    }
    static QJsonValue toStored(int i) { return i; }
    static QJsonValue toStored(bool b) { return b; }
    static QJsonValue toStored(double d);
    static QJsonValue toStored(const QJsonValue& v) { return v.isUndefined() ? QJsonValue() : v; }
    static QJsonValue toStored(const QJsonArray& a) { return a; }
    static QJsonValue toStored(const QStringList& l) { return QJsonArray::fromStringList(l); }
    template <class T> static QJsonValue toStored(const std::optional<T>& o)
    {
        return o ? toStored(*o) : QJsonValue(QJsonValue::Null);
    }
    template <class T> static QJsonValue toStored(const std::shared_ptr<T>& p)
    {
        return p ? QJsonValue(p->toStored()) : QJsonValue(QJsonValue::Null);
    }
    template <class... T> static QJsonValue toStored(const std::variant<T...>& v)
    {
        return std::visit([](const auto& p) { return toStored(p); }, v);
    }
    template <class T> static QJsonValue toStored(const QList<T>& list)
    {
        QJsonArray a;
        for (const T& e : list)
            a.append(toStored(e));
        return a;
    }
    static QJsonValue toStored(const QJsonObject& o) { return o; }

private:
    QJsonObject m_object;
};
