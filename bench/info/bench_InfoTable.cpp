#include "BenchSupport.h"
#include "client/info/InfoStepScroller.h"
#include "client/info/InfoTableColumn.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoTableView.h"
#include "client/qrcode/QrDecoder.h"
#include "QrImages.h"

#include "ResidentMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <algorithm>
#include <malloc.h>
#include <benchmark/benchmark.h>

namespace {

// A decoded table answer of rows by 12 columns.
QJsonObject tableAnswer(int rows)
{
    QJsonArray header;
    for (int c = 0; c < 12; ++c)
        header.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("k%1").arg(c)},
                                  {QStringLiteral("title"), QStringLiteral("Column %1").arg(c)},
                                  {QStringLiteral("width"), 1.0 / 12}});
    QJsonArray data;
    for (int r = 0; r < rows; ++r) {
        QJsonObject row;
        for (int c = 0; c < 12; ++c)
            row.insert(QStringLiteral("k%1").arg(c), QStringLiteral("Cell %1:%2").arg(r).arg(c));
        data.append(row);
    }
    return QJsonObject{{QStringLiteral("header"), header}, {QStringLiteral("data"), data}};
}


QList<InfoTableColumn> columnsOf(const QJsonObject& answer)
{
    QList<InfoTableColumn> columns;
    for (const QJsonValue& h : answer.value(QStringLiteral("header")).toArray())
        columns.append(InfoTableColumn::fromHeader(h.toObject()));
    return columns;
}

QList<QJsonObject> rowsOf(const QJsonObject& answer)
{
    QList<QJsonObject> rows;
    for (const QJsonValue& v : answer.value(QStringLiteral("data")).toArray())
        rows.append(v.toObject());
    return rows;
}

} // namespace

// Memory of a table of 10,000 and of 20,000 rows: the growth per row stays the same. It runs
// first, in a heap that no other benchmark has cut up; both are read after the heap has
// given back what it can, and after the answer is gone: what the shown table keeps (view,
// model, records and whatever of the answer they share), less what an empty table takes.
static void BM_TableMemory(benchmark::State& state)
{
    auto resident = [] {
        malloc_trim(0);
        return residentKb();
    };
    for (auto _ : state) {
        const long base = resident();
        // A shown table's growth in kB; the first, empty, one also takes what the first
        // table of a process makes once.
        auto growth = [&](int rows) {
            const long before = resident();
            auto view = std::make_unique<InfoTableView>();
            view->resize(1280, 720);
            {
                const QJsonObject answer = tableAnswer(rows);
                view->setColumns(columnsOf(answer), 1280);
                view->tableModel()->setRows(rowsOf(answer));
            }
            view->show();
            QCoreApplication::processEvents();
            return double(resident() - before);
        };
        growth(0);
        const double fixedKb = growth(0);
        const double perRow10k = (growth(10000) - fixedKb) * 1024 / 10000;
        const double perRow20k = (growth(20000) - fixedKb) * 1024 / 20000;
        state.counters["bytes_per_row_10k"] = perRow10k;
        state.counters["bytes_per_row_20k"] = perRow20k;
        state.counters["empty_table_kb"] = fixedKb;
        state.counters["base_kb"] = double(base);
    }
}
BENCHMARK(BM_TableMemory)->Iterations(1);

// From the decoded answer to the first screen drawn: columns, rows and one paint.
static void BM_TableFirstScreen(benchmark::State& state)
{
    const QJsonObject answer = tableAnswer(10000);
    std::vector<double> ms;
    for (auto _ : state) {
        InfoTableView view;
        view.resize(1280, 720);
        view.show();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        view.setColumns(columnsOf(answer), 1280);
        view.tableModel()->setRows(rowsOf(answer));
        view.viewport()->repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    state.counters["first_screen_ms"] = BenchSupport::fastest(ms);
}
BENCHMARK(BM_TableFirstScreen)->Iterations(5)->Unit(benchmark::kMillisecond);

// One step of the scrolling and a paint of the whole grid into a picture: the view's own
// work (the offscreen platform's window flush, done by a thread pool, is left out).
static void BM_TableStep(benchmark::State& state)
{
    const QJsonObject answer = tableAnswer(10000);
    InfoTableView view;
    view.resize(1280, 720);
    view.setColumns(columnsOf(answer), 1280);
    view.tableModel()->setRows(rowsOf(answer));
    view.show();
    QCoreApplication::processEvents();
    InfoStepScroller::setTiming(InfoStepScroller::TICK_MS, 0);
    QImage picture(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        view.scroller()->stepTable();
        view.viewport()->render(&picture);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    state.counters["step_ms"] = BenchSupport::fastest(ms);
}
BENCHMARK(BM_TableStep)->Iterations(200)->Unit(benchmark::kMillisecond);

// Reading a QR code from a 1280x720 frame on one core.
static void BM_QrDecode720p(benchmark::State& state)
{
    const QImage frame = QrImages::frame(QStringLiteral("https://kota.example/tiket/0042"));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(QrDecoder::read(frame));
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    state.counters["decode_ms"] = BenchSupport::fastest(ms);
}
BENCHMARK(BM_QrDecode720p)->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithOwnHome(argc, argv);
}
