// The product list paging a catalogue of 20,000 entries by 24 from the stand-in over real
// HTTP on loopback. The stand-in runs in the same process and on the same thread, so each
// page's round trip includes its serving of the request: the figure is an upper bound of the
// client's own cost. Left out: the offscreen platform's window flush (done by a thread pool)
// and poster decoding, which the posters' answers (one small PNG) make cheap.
#include "BenchSupport.h"
#include "ResidentMemory.h"
#include "StandinFixture.h"
#include "client/menu/MenuPager.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/VideoListView.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/ProductServices.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int ENTRIES = 20000;
constexpr int PAGE = VideoListView::PAGE_LIMIT;
const QString kList = QStringLiteral("/api108/v2/product/product_list");
const QString kPoster = QStringLiteral("/media/thumbnail");

// Words for titles and descriptions of varied length, as real answers have.
QString words(QRandomGenerator& g, int min, int max)
{
    static const QStringList pool = {
        u"harbour"_qs, u"night"_qs, u"convoy"_qs, u"rain"_qs, u"season"_qs, u"letters"_qs,
        u"home"_qs, u"bridge"_qs, u"market"_qs, u"street"_qs, u"coastline"_qs, u"city"_qs,
        u"hour"_qs, u"festival"_qs, u"mountain"_qs, u"river"_qs, u"journey"_qs, u"kitchen"_qs};
    QStringList out;
    const int n = min + int(g.bounded(max - min + 1));
    for (int i = 0; i < n; ++i)
        out << pool.at(int(g.bounded(pool.size())));
    out.first()[0] = out.first().at(0).toUpper();
    return out.join(u' ');
}

// The catalogue's pages by their first item, as the server answers them with the filter it
// echoes; the page after the last is empty.
QHash<QString, QByteArray> catalogue(const QString& base)
{
    QRandomGenerator g(7);
    QHash<QString, QByteArray> pages;
    for (int first = 0; first < ENTRIES; first += PAGE) {
        QJsonArray list;
        for (int i = first; i < qMin(ENTRIES, first + PAGE); ++i)
            list.append(QJsonObject{
                {u"product_id"_qs, QString::number(100000 + i)},
                {u"content_id"_qs, QString::number(100000 + i)},
                {u"title"_qs, words(g, 1, 5)},
                {u"description"_qs, words(g, 3, 20)},
                {u"content_type"_qs, u"vod"_qs},
                {u"channel_type_id"_qs, 3},
                {u"price"_qs, int(g.bounded(3)) * 5000},
                {u"countlike"_qs, int(g.bounded(5000))},
                {u"thumbnail"_qs, QString(base + kPoster + u"?id=p%1.png&w=85"_qs.arg(i))}});
        pages.insert(QString::number(first), QJsonDocument(QJsonObject{
                                       {u"rcode"_qs, 1},
                                       {u"product_list"_qs, list},
                                       {u"filter"_qs, QJsonObject{{u"page"_qs, first},
                                                                  {u"limit"_qs, PAGE},
                                                                  {u"totalitem"_qs, QString::number(ENTRIES)}}}})
                         .toJson(QJsonDocument::Compact));
    }
    const int end = (ENTRIES + PAGE - 1) / PAGE * PAGE;
    pages.insert(QString::number(end), QJsonDocument(QJsonObject{{u"rcode"_qs, 1}, {u"product_list"_qs, QJsonArray()}})
                     .toJson(QJsonDocument::Compact));
    return pages;
}

QByteArray posterPng()
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return png;
}

struct Session
{
    StandinFixture standin;
    VideoListView list;

    Session()
    {
        Config::setApiRoots();
        AppsServices::getInstance()->apps = std::make_shared<Apps>(QJsonObject{
            {u"apps_id"_qs, u"com.quorvane.kavro.pelma"_qs}, {u"mobile_id"_qs, u"bench"_qs}});
        MenuPager::throttleMs = 0;
        standin.server().setAnswersByField(kList, u"page"_qs, catalogue(standin.baseUrl()));
        standin.server().setAnswer(kPoster, posterPng(), 200, "image/png");
        list.resize(1240, 360);
        list.show();
        list.setMinimize();
        QCoreApplication::processEvents();
    }
    bool idle() const { return !list.isRequestProcessing; }
    void settle()
    {
        while (!idle() || list.loadMoreTimer()->isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // Runs the loop for a while, so that poster requests reach the stand-in.
    static void spin(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    int posters() { return int(standin.server().requestsTo(kPoster).size()); }
};

// The figure that the share q of the samples stays under (0.5: the median).
double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(q * v.size()))];
}

double median(const std::vector<double>& v)
{
    return quantile(v, 0.5);
}

} // namespace

// Each page from the request to the list painted again; the whole catalogue, in the strip.
static void BM_ProductListPaging(benchmark::State& state)
{
    for (auto _ : state) {
        Session s;
        const long before = residentKb();
        long at10k = 0;
        std::vector<double> ms;
        s.list.getProductList({{u"menu_id"_qs, u"21"_qs}, {u"title"_qs, u"Catalogue"_qs}});
        s.settle();
        while (!s.list.noMore) {
            QElapsedTimer t;
            t.start();
            s.list.loadMoreContent();
            while (!s.idle())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            s.list.productList->viewport()->repaint();
            ms.push_back(t.nsecsElapsed() / 1e6);
            s.settle();
            if (!at10k && s.list.productArray.size() >= ENTRIES / 2)
                at10k = residentKb();
        }
        const long at20k = residentKb();
        state.counters["entries"] = double(s.list.productArray.size());
        state.counters["page_median_ms"] = median(ms);
        state.counters["page_p95_ms"] = quantile(ms, 0.95);
        state.counters["page_max_ms"] = *std::max_element(ms.begin(), ms.end());
        state.counters["last_100_pages_median_ms"] =
            median(std::vector<double>(ms.end() - std::min<size_t>(100, ms.size()), ms.end()));
        state.counters["bytes_per_entry_first_10k"] = double(at10k - before) * 1024 / (ENTRIES / 2);
        state.counters["bytes_per_entry_second_10k"] = double(at20k - at10k) * 1024 / (ENTRIES / 2);

        // Posters: only the tiles in view ask; scrolling back to them asks for none again.
        Session::spin(300);
        const int shown = s.posters();
        QScrollBar* bar = s.list.productList->horizontalScrollBar();
        const int start = bar->value();
        bar->setValue(bar->maximum() / 2);
        s.list.productList->viewport()->repaint();
        Session::spin(300);
        const int middle = s.posters();
        bar->setValue(start);
        s.list.productList->viewport()->repaint();
        Session::spin(300);
        state.counters["posters_in_view"] = double(shown);
        state.counters["posters_after_the_middle"] = double(middle);
        state.counters["posters_after_scrolling_back"] = double(s.posters());
    }
}
BENCHMARK(BM_ProductListPaging)->Iterations(1)->Unit(benchmark::kMillisecond);

// The client's own part of one page at the end of 20,000 entries, without the HTTP round
// trip: the page's bytes decoded into records, appended to the strip's model, the layout and
// one paint. The pages are the catalogue's own (varied titles and descriptions).
static void BM_AppendAt20k(benchmark::State& state)
{
    Session s;
    auto* model = static_cast<MenuStripModel*>(s.list.productList->model());
    const QHash<QString, QByteArray> pages = catalogue(s.standin.baseUrl());
    RecordList<Product> all;
    for (int first = 0; first < ENTRIES; first += PAGE)
        for (const QJsonValue& v : QJsonDocument::fromJson(pages.value(QString::number(first)))
                                       .object()
                                       .value(u"product_list"_qs)
                                       .toArray())
            all.append(std::make_shared<Product>(v));
    model->setProducts(all);
    QCoreApplication::processEvents();
    std::vector<double> ms;
    int next = 0;
    for (auto _ : state) {
        const QByteArray body = pages.value(QString::number(next));
        next = (next + PAGE) % (ENTRIES - PAGE);
        QElapsedTimer t;
        t.start();
        RecordList<Product> more = model->products();
        for (const QJsonValue& v :
             QJsonDocument::fromJson(body).object().value(u"product_list"_qs).toArray())
            more.append(std::make_shared<Product>(v));
        model->setProducts(more);
        s.list.productList->doItemsLayout();
        s.list.productList->viewport()->repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    state.counters["page_client_median_ms"] = median(ms);
    state.counters["page_client_p95_ms"] = quantile(ms, 0.95);
    state.counters["page_client_max_ms"] = *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_AppendAt20k)->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithOwnHome(argc, argv);
}
