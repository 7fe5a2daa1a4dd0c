// The programme guide with a large generated guide: 300 channels, each with 7 catch-up days
// of 48 programmes. Measures, per channel, the client's work from the answer's bytes to the
// chosen day drawn; the same over real HTTP from the stand-in (request to drawn, so the
// loopback and the stand-in's own time are in it); switching days of a channel shown; and
// what the catch-up cache holds after a long session, against the same session unbounded.
// Left out: a real network's latency and the download of the rows' pictures (they are asked
// for, and answered 404 by the stand-in).
#include "StandinFixture.h"
#include "client/guide/CatchUpCache.h"
#include "client/guide/ScheduleList.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/util/HttpUtil.h"

#include "BenchSupport.h"
#include "ResidentMemory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int CHANNELS = 300;
constexpr int DAYS = 7;
constexpr int PROGRAMMES = 48;

const char* const kWords[] = {"Morning", "Harbour", "News", "Kitchen", "Stories", "Market", "Evening",
                              "Drama", "Quiz", "Jazz", "Sport", "Classics", "Talk", "Report",
                              "Garden", "Travel", "Science", "Cartoon", "Film", "Music"};

// One channel's catch-up answer, its texts varied as a real guide's are.
QByteArray tvodAnswer(int channel, const QString& media)
{
    QJsonArray days;
    for (int d = 0; d < DAYS; ++d) {
        QJsonArray list;
        for (int p = 0; p < PROGRAMMES; ++p) {
            const int k = channel * 31 + d * 7 + p;
            const QString name = QStringLiteral("%1 %2 %3").arg(QLatin1String(kWords[k % 20]),
                                                                QLatin1String(kWords[(k / 3) % 20]))
                                     .arg(p % 5 == 0 ? QStringLiteral("(repeat)") : QString::number(k % 97));
            list.append(QJsonObject{
                {QStringLiteral("schedule_id"), QStringLiteral("t%1-%2-%3").arg(channel).arg(d).arg(p)},
                {QStringLiteral("channel_id"), QString::number(1000 + channel)},
                {QStringLiteral("program_id"), QStringLiteral("p%1").arg(k)},
                {QStringLiteral("program_name"), name},
                {QStringLiteral("thumbnail"), QStringLiteral("%1/thumb/%2.jpg?w=200").arg(media).arg(k % 400)},
                {QStringLiteral("start_time_text"), QStringLiteral("%1:%2").arg(p / 2, 2, 10, QLatin1Char('0')).arg(p % 2 ? 30 : 0, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("end_time_text"), QStringLiteral("%1:%2").arg((p + 1) / 2, 2, 10, QLatin1Char('0')).arg((p + 1) % 2 ? 30 : 0, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("duration"), 1800},
                {QStringLiteral("schedule_type_id"), 2},
                {QStringLiteral("enable_play"), 1},
                {QStringLiteral("table_ref"), QStringLiteral("epg")}});
        }
        days.append(QJsonObject{{QStringLiteral("tvod_date"), QStringLiteral("Day %1").arg(d + 1)},
                                {QStringLiteral("schedule_list"), list}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("rcode"), 1}, {QStringLiteral("tvod_list"), days}})
        .toJson(QJsonDocument::Compact);
}

ChannelPtr channelOf(int i)
{
    return std::make_shared<Channel>(QJsonObject{{QStringLiteral("channel_id"), QString::number(1000 + i)},
                                                 {QStringLiteral("channel_name"), QStringLiteral("Channel %1").arg(i)},
                                                 {QStringLiteral("channel_type_id"), 2}});
}

// The guide as the root container shows it, drawn into a picture as the screen would be.
struct Guide
{
    ScheduleList view;
    QImage frame{384, 492, QImage::Format_ARGB32_Premultiplied};
    // Shown and drawn once, as the root screen has drawn its text before any guide opens
    // (the first drawing of a run loads the fonts).
    Guide()
    {
        view.resize(frame.size());
        view.show();
        QApplication::processEvents();
        draw();
    }
    void draw()
    {
        QPainter p(&frame);
        view.render(&p);
    }
    // Channel c's catch-up answer, as it arrives for the tab's request.
    void answer(int c, const QByteArray& bytes)
    {
        const ChannelPtr channel = channelOf(c);
        view.catchUpChannel = channel;
        view.onTVodList(HttpUtil::responseJSON(bytes), channel);
    }
};

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v.at(std::min(v.size() - 1, size_t(q * double(v.size()))));
}


void edition()
{
    AppsServices::getInstance()->apps = std::make_shared<Apps>(QJsonObject{{QStringLiteral("icon_size"), 60}});
}

const QList<QByteArray>& answers()
{
    static const QList<QByteArray> all = [] {
        QList<QByteArray> out;
        for (int c = 0; c < CHANNELS; ++c)
            out << tvodAnswer(c, QStringLiteral("http://127.0.0.1:9/media"));
        return out;
    }();
    return all;
}

} // namespace

// From a channel's answer bytes to its first day drawn: decoding, the records, the strip,
// the shared day list and one drawing of the whole guide. One channel after another.
static void BM_GuideDayOpens(benchmark::State& state)
{
    answers(); // generated before the clock runs
    edition();
    Guide guide;
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int c = 0; c < CHANNELS; ++c) {
            QElapsedTimer t;
            t.start();
            guide.answer(c, answers().at(c));
            guide.view.chooseDay(0);
            guide.draw();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            QApplication::processEvents();
        }
    }
    state.counters["day_open_median_ms"] = percentile(ms, 0.5);
    state.counters["day_open_p95_ms"] = percentile(ms, 0.95);
    state.counters["day_open_max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["answer_kb"] = double(answers().first().size()) / 1024;
}
BENCHMARK(BM_GuideDayOpens)->Iterations(1)->Unit(benchmark::kMillisecond);

// Another day of the channel shown: the shared day list replaced and the guide drawn.
static void BM_GuideDaySwitch(benchmark::State& state)
{
    edition();
    Guide guide;
    guide.answer(0, answers().at(0));
    std::vector<double> ms;
    int day = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        guide.view.chooseDay(++day % DAYS);
        guide.draw();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
    }
    state.counters["day_switch_median_ms"] = percentile(ms, 0.5);
    state.counters["day_switch_max_ms"] = *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_GuideDaySwitch)->Iterations(200)->Unit(benchmark::kMillisecond);

// The catch-up tab of each channel in turn, over real HTTP from the stand-in: from the tab's
// request to the first day drawn.
static void BM_GuideRoundTrip(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/api108/v2/schedule/tvod_list");
    QDir().mkpath(folder);
    for (int c = 0; c < CHANNELS; ++c) {
        QFile f(QStringLiteral("%1/%2.json").arg(folder).arg(1000 + c));
        if (f.open(QIODevice::WriteOnly))
            f.write(answers().at(c));
    }
    StandinFixture standin(dir.path());
    edition();
    Guide guide;
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int c = 0; c < CHANNELS; ++c) {
            QElapsedTimer t;
            t.start();
            guide.view.getScheduleList(channelOf(c), ScheduleList::TAB_TVOD);
            // Waits on the loop itself, without polling sleeps.
            QElapsedTimer limit;
            limit.start();
            while (guide.view.tvodDates.isEmpty() && limit.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            if (guide.view.tvodDates.isEmpty()) {
                state.SkipWithError("no answer from the stand-in");
                return;
            }
            guide.view.chooseDay(0);
            guide.draw();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["round_trip_median_ms"] = percentile(ms, 0.5);
    state.counters["round_trip_p95_ms"] = percentile(ms, 0.95);
}
BENCHMARK(BM_GuideRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

// A long session through every channel's catch-up days: the bounded cache against the same
// session with a cache that keeps every channel. Memory is the growth from the 50th to the
// 300th channel.
static void BM_GuideCacheBound(benchmark::State& state)
{
    edition();
    for (auto _ : state) {
        for (const int bound : {CatchUpCache::DEFAULT_CAPACITY, CHANNELS}) {
            Guide guide;
            guide.view.catchUpCache().setCapacity(bound);
            long at50 = 0;
            for (int c = 0; c < CHANNELS; ++c) {
                guide.answer(c, answers().at(c));
                if (c == 49)
                    at50 = residentKb();
            }
            const long growth = residentKb() - at50;
            const char* which = bound == CHANNELS ? "unbounded" : "bounded";
            state.counters[std::string(which) + "_channels"] = guide.view.catchUpCache().size();
            state.counters[std::string(which) + "_entries"] = double(guide.view.catchUpCache().entryCount());
            state.counters[std::string(which) + "_growth_kb"] = double(growth);
        }
    }
}
BENCHMARK(BM_GuideCacheBound)->Iterations(1);

int main(int argc, char** argv)
{
    return BenchSupport::runWithOwnHome(argc, argv);
}
