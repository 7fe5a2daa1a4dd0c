// The control bar's share of the GUI thread during playback: the picture under the bar
// repaints 25 times a second and the player's status report arrives once a second; the bar
// is timed in its own paints and in taking the report.
// Then the ticker and the bar's clock with nothing playing: the stand-in's ticker messages
// scroll over the stopped player for 30 s in the real event loop, and the whole process's
// CPU and voluntary context switches (wake-ups) are counted. Left out: the display server's
// share (offscreen, nothing is sent to one) and the stand-in's answers, served in-process.
// Then the start-up ticker alone over the stopped player, the same way.
// Beside them, the same motion with nothing else in the program: one translucent strip with
// its text drawn once, moved 4 px every 20 ms over a black window and repainted where the
// text was and is, as the ticker does, measured the same way: what that motion costs Qt here.
#include "BenchMeasure.h"
#include "BenchSupport.h"
#include "StandinFixture.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/RunningText.h"
#include "client/media/RunningText2.h"
#include "client/skins/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {
// Sums the time spent in paint events of the bar and everything on it.
class PaintClock : public QObject
{
public:
    explicit PaintClock(QWidget* bar) : m_bar(bar) {}
    qint64 nanos = 0;
    int paints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_inside)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != m_bar && !m_bar->isAncestorOf(w)))
            return false;
        m_inside = true;
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(watched, event);
        nanos += t.nsecsElapsed();
        ++paints;
        m_inside = false;
        return true;
    }

private:
    QWidget* m_bar;
    bool m_inside = false;
};

void BM_ControlBarShare(benchmark::State& state)
{
    MainView* view = MainView::getInstance();
    view->resize(1280, 720);
    view->show();
    QApplication::processEvents();
    PlayerControl* bar = view->playerControl;
    bar->setCurrentState(PlayerControl::vodState);
    bar->title = QStringLiteral("The Long Road");
    bar->seekTimeMax = 5400;
    bar->startCurrTime();
    QApplication::processEvents();

    constexpr int seconds = 20;
    constexpr int fps = 25;
    PaintClock clock(bar);
    qApp->installEventFilter(&clock);
    qint64 tickNanos = 0;
    for (auto _ : state) {
        for (int s = 0; s < seconds; ++s) {
            for (int f = 0; f < fps; ++f) {
                if (f == 0) {
                    // The one-second status report, as the controller copies it.
                    QElapsedTimer t;
                    t.start();
                    bar->status = QStringLiteral("Playing");
                    bar->seekTime = 1000 + s;
                    bar->setBufferlength(60 + (s % 3) * 10);
                    bar->bytepersec = 180000 + s * 900;
                    bar->totalpacketdata = 20 + s * 0.2;
                    bar->setResName(QStringLiteral("720p"));
                    tickNanos += t.nsecsElapsed();
                }
                view->mainPlayer->update();
                QApplication::processEvents();
            }
        }
    }
    qApp->removeEventFilter(&clock);
    const double playback = double(seconds) * state.iterations();
    state.counters["bar_ms_per_playback_s"] = (clock.nanos + tickNanos) / 1e6 / playback;
    state.counters["bar_paints_per_playback_s"] = clock.paints / playback;
    state.counters["tick_ms_per_playback_s"] = tickNanos / 1e6 / playback;
    delete view;
}

// The process's CPU and wake-ups over 30 s of the real event loop.
void idleWindow(benchmark::State& state)
{
    constexpr int seconds = 30;
    double cpu = 0;
    long wakeups = 0;
    for (auto _ : state) {
        const double cpu0 = benchmeasure::cpuSeconds(RUSAGE_SELF);
        const long wakeups0 = benchmeasure::wakeups(RUSAGE_SELF);
        BenchSupport::waitMs(seconds * 1000);
        cpu = benchmeasure::cpuSeconds(RUSAGE_SELF) - cpu0;
        wakeups = benchmeasure::wakeups(RUSAGE_SELF) - wakeups0;
    }
    state.counters["cpu_pct"] = cpu / seconds * 100.0;
    state.counters["wakeups_per_s"] = double(wakeups) / seconds;
}

void BM_TickerAndClock(benchmark::State& state)
{
    StandinFixture standin;
    MainView* view = MainView::getInstance();
    view->resize(1280, 720);
    view->show();
    view->showMainPlayer();
    PlayerControl* bar = view->playerControl;
    bar->startCurrTime();
    RunningText* ticker = view->runningText;
    ticker->getAdsList({{QStringLiteral("channel_id"), QStringLiteral("ch1")}});
    for (int i = 0; i < 100 && !ticker->runningTextTimer.isActive(); ++i)
        BenchSupport::waitMs(50);
    if (!ticker->runningTextTimer.isActive()) {
        state.SkipWithError("the ticker did not start");
        delete view;
        return;
    }
    BenchSupport::waitMs(2000); // the first message's layout and the first steps are left out
    const int x0 = ticker->textX();
    idleWindow(state);
    state.counters["ticker_moved"] = ticker->textX() != x0 || ticker->fetchCount() > 1;
    state.counters["clock_running"] = bar->isClockRunning();
    delete view;
}

void BM_StartupTicker(benchmark::State& state)
{
    MainView* view = MainView::getInstance();
    view->resize(1280, 720);
    view->show();
    view->showMainPlayer();
    RunningText2* line = view->runningText2;
    line->startRunningTextOnStart(QStringLiteral("Welcome to Pelma TV: sign in to watch every channel"),
                                  QStringLiteral("click here"));
    BenchSupport::waitMs(2000);
    const int x0 = line->offset();
    idleWindow(state);
    state.counters["ticker_moved"] = line->isRunning() && line->offset() != x0;
    delete view;
}

// A bare strip: a band, its accent line and a picture of the text moved over it.
class BareStrip : public QWidget
{
public:
    explicit BareStrip(QWidget* parent) : QWidget(parent)
    {
        const QFont font = Theme::font(Theme::FONT_SMALL + 2);
        const QString message = QStringLiteral("Tonight at nine: the city marathon live from the "
                                               "harbour, with interviews from the finish line");
        const QFontMetrics fm(font);
        m_text = QPixmap(fm.horizontalAdvance(message), fm.height());
        m_text.fill(Qt::transparent);
        QPainter p(&m_text);
        p.setFont(font);
        p.setPen(Theme::text());
        p.drawText(0, fm.ascent(), message);
    }
    void step()
    {
        const QRect before(m_x, textY(), m_text.width(), m_text.height());
        m_x = m_x + m_text.width() <= 0 ? width() : m_x - 4;
        repaint(before.united(QRect(m_x, textY(), m_text.width(), m_text.height())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor band = Theme::surface();
        band.setAlpha(215);
        p.fillRect(rect(), band);
        p.fillRect(QRect(0, height() - 2, width(), 2), Theme::accent());
        p.drawPixmap(m_x, textY(), m_text);
    }

private:
    int textY() const { return (height() - m_text.height()) / 2; }
    QPixmap m_text;
    int m_x = 1280;
};

class BlackWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

void BM_TickerFloor(benchmark::State& state)
{
    BlackWindow window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(1280, 720);
    auto* strip = new BareStrip(&window);
    strip->setGeometry(0, 720 - 120 - 48, 1280, 48);
    window.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, strip, &BareStrip::step);
    timer.start(20);
    BenchSupport::waitMs(2000);
    idleWindow(state);
}
} // namespace

BENCHMARK(BM_ControlBarShare)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickerAndClock)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupTicker)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickerFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::runWithOwnHome(argc, argv);
}
