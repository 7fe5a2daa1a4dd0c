#include "BenchSupport.h"
#include "MenuAnswer.h"
#include "client/menu/ItemMenuFullscreenRenderer.h"
#include "client/menu/MenuFullscreenView.h"
#include "foundation/model/Menu.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <malloc.h>

// The full-screen menu page over the large menu (200 rows of 100 products each, members
// varied): from the records built to the page's first paint, the slowest step of a scroll
// through every row, and the memory the open page holds against that of the records. The
// page lies in a shown root container, as in the client; posters are not fetched (their
// addresses lead nowhere), so their decoding is left out; memory is what the heap holds in
// use (code and shared libraries left out).

namespace {

// Heap bytes in use. Resident memory rose and fell with what the heap happened to give back,
// so a page could read as negative; the heap's own count holds only what is still allocated.
double heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

MenuPtr largeMenu()
{
    QByteArray text = BenchMenu::menuAnswer(true);
    text.replace("http://media.example/", "http://127.0.0.1:9/");
    const QJsonObject answer = QJsonDocument::fromJson(text).object();
    return std::make_shared<Menu>(answer);
}

} // namespace

static void BM_MenuPageOpen(benchmark::State& state)
{
    std::vector<double> first, slowestStep, medianStep;
    double records = 0, page = 0;
    for (auto _ : state) {
        const double beforeRecords = heapBytes();
        MenuPtr menu = largeMenu();
        records = heapBytes() - beforeRecords;
        if (menu->contentList.value()->size() != 200) {
            state.SkipWithError("wrong tree");
            break;
        }

        QWidget root;
        root.resize(1280, 720);
        root.show();
        QCoreApplication::processEvents();
        // The previous round's page is freed here, not inside the measured window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double beforePage = heapBytes();
        auto* view = new MenuFullscreenView(&root);
        view->setGeometry(0, 0, 1280, 720);
        QElapsedTimer t;
        t.start();
        view->setMenu(menu);
        view->show();
        root.repaint();
        first.push_back(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        page = heapBytes() - beforePage;

        // A wheel step at a time through every row, each painted.
        std::vector<double> steps;
        const int step = ItemMenuFullscreenRenderer::ROW_HEIGHT / 4;
        for (int y = step; y < 200 * ItemMenuFullscreenRenderer::ROW_HEIGHT; y += step) {
            QElapsedTimer s;
            s.start();
            view->setScrollPosition(y);
            root.repaint();
            steps.push_back(s.nsecsElapsed() / 1e6);
        }
        std::sort(steps.begin(), steps.end());
        slowestStep.push_back(steps.back());
        medianStep.push_back(steps[steps.size() / 2]);
        delete view;
    }
    state.counters["first_paint_ms"] = BenchSupport::fastest(first);
    state.counters["slowest_scroll_step_ms"] = BenchSupport::fastest(slowestStep);
    state.counters["median_scroll_step_ms"] = BenchSupport::fastest(medianStep);
    state.counters["records_bytes"] = records;
    state.counters["page_bytes"] = page;
    state.counters["page_to_records"] = page / records;
}
BENCHMARK(BM_MenuPageOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Every poster fails to load: its trace line is left out.
    QLoggingCategory::setFilterRules(QStringLiteral("pelmatv.trace.info=false"));
    return BenchSupport::runWithOwnHome(argc, argv);
}
