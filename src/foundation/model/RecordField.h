#pragma once

#include <QProperty>
#include <type_traits>
#include <utility>

// Fields are plain members or bindable properties; these give the two one face.
template <class F> struct RecordFieldTraits
{
    using value_type = F;
    static const F& get(const F& f) { return f; }
    template <class V> static void set(F& f, V&& v) { f = std::forward<V>(v); }
};

template <class T> struct RecordFieldTraits<QProperty<T>>
{
    using value_type = T;
    static decltype(auto) get(const QProperty<T>& f) { return f.value(); }
    // Constructors fill fields before anything can observe them.
    template <class V> static void set(QProperty<T>& f, V&& v)
    {
        f.setValueBypassingBindings(std::forward<V>(v));
    }
};

template <class F> using RecordValueType = typename RecordFieldTraits<F>::value_type;
