#pragma once

#include <QtGlobal>
#include <functional>

// Runs work(0) .. work(count - 1) on a few threads, the calling one included, and returns
// when all are done. Each call is given one index; calls may run in any order, at once.
namespace ParallelWork {
void forEach(qsizetype count, const std::function<void(qsizetype)>& work);
} // namespace ParallelWork
