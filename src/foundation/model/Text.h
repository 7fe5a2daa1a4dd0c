#pragma once

#include <QDebug>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVariant>

// A record's text field: a text that may be absent. Absent (a null member, a record built
// from nothing) is distinct from the empty text; that lives here, not in QString's null
// convention. Read as a QString, an absent text is the null QString.
class Text
{
public:
    Text() = default;
    Text(const QString& value) : m_value(value), m_present(true) {}
    Text(QString&& value) : m_value(std::move(value)), m_present(true) {}
    Text(QLatin1String value) : m_value(value), m_present(true) {}

    bool isAbsent() const { return !m_present; }
    bool isPresent() const { return m_present; }
    // Present and empty, or absent.
    bool isEmpty() const { return m_value.isEmpty(); }

    const QString& toString() const { return m_value; }
    operator const QString&() const { return m_value; }
    // For field maps (QVariantMap): an absent text goes as the null QString.
    operator QVariant() const { return QVariant(m_value); }

    friend bool operator==(const Text& a, const Text& b)
    {
        return a.m_present == b.m_present && a.m_value == b.m_value;
    }
    // An absent text equals no text, not even the empty one.
    friend bool operator==(const Text& a, const QString& b)
    {
        return a.m_present && a.m_value == b;
    }
    friend bool operator==(const Text& a, QLatin1String b) { return a.m_present && a.m_value == b; }
    friend bool operator==(const Text& a, QStringView b) { return a.m_present && a.m_value == b; }

    friend QDebug operator<<(QDebug d, const Text& t)
    {
        if (t.isAbsent())
            return d << "(absent)";
        return d << t.m_value;
    }

private:
    QString m_value;
    bool m_present = false;
};
