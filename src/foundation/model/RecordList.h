#pragma once

#include <QList>
#include <memory>
#include <optional>

// Nested records are shared like every record: a list holds pointers.
template <class T> using RecordList = QList<std::shared_ptr<T>>;

// A list that is absent on a record built from nothing (see each record).
template <class T> using OptionalList = std::optional<RecordList<T>>;
