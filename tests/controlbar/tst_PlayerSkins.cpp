// The looks of the control bar: the toggle family's layers and state table, the push
// buttons, the sliders and their data tip; review pictures of each family in its states and
// of the bar in its six states.
#include "ReviewShot.h"
#include "StartupTestSupport.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/skins/ChannelButtonSkin.h"
#include "client/skins/ChatButtonSkin.h"
#include "client/skins/PauseButtonSkin.h"
#include "client/skins/PlayButtonCircleSkin.h"
#include "client/skins/PlayButtonSkin.h"
#include "client/skins/ScheduleButtonSkin.h"
#include "client/skins/SearchButtonSkin.h"
#include "client/skins/SettingButtonSkin.h"
#include "client/skins/ShareButtonSkin.h"
#include "client/skins/SkipButtonSkin.h"
#include "client/skins/SliderSkin.h"
#include "client/skins/SliderSkinAds.h"
#include "client/skins/SliderSkinInnerClass0.h"
#include "client/skins/SliderThumbSkin.h"
#include "client/skins/SliderTrackSkin.h"
#include "client/skins/StopButtonSkin.h"
#include "client/skins/Theme.h"
#include "client/skins/UserButtonSkin.h"
#include "foundation/util/StringUtil.h"

#include <QPainter>
#include <QSlider>
#include <QTest>

namespace {
// The four plain states come first, then the same four selected. The order sets the columns of the
// review picture.
const QStringList kToggleStates{"up",            "over",            "down",
                                "disabled",      "upAndSelected",   "overAndSelected",
                                "downAndSelected", "disabledAndSelected"};

// Keeps the order of the layers, so comparing the names checks the stacking as well as which
// layers are present.
QStringList names(const QList<ToggleButtonSkin::Layer>& layers)
{
    QStringList out;
    for (const auto& l : layers)
        out << l.name;
    return out;
}

// Paints a row of widgets side by side into one picture.
QImage strip(const QList<QWidget*>& widgets, int gap = 12)
{
    // The gap stands before the first widget and after each one. Eight toggles of 64 px give 12 +
    // 8 * 76 = 620 px in width and 64 + 24 = 88 px in height.
    int w = gap, h = 0;
    for (QWidget* x : widgets) {
        w += x->width() + gap;
        h = qMax(h, x->height());
    }
    QImage img(w, h + 2 * gap, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    img.fill(Theme::background());
    QPainter p(&img);
    int x = gap;
    for (QWidget* widget : widgets) {
        // DrawChildren alone leaves out the widget's window background, so the theme background
        // filled in above shows around the button.
        widget->render(&p, QPoint(x, gap), QRegion(), QWidget::DrawChildren);
        x += widget->width() + gap;
    }
    return img;
}

// The widest row sets the width and the heights add up: six rows of 88 px make 528. Narrower rows
// are followed by plain background.
QImage stack(const QList<QImage>& rows)
{
    int w = 0, h = 0;
    for (const QImage& r : rows) {
        w = qMax(w, r.width());
        h += r.height();
    }
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Theme::background());
    QPainter p(&img);
    int y = 0;
    for (const QImage& r : rows) {
        p.drawImage(0, y, r);
        y += r.height();
    }
    return img;
}
} // namespace

class TestPlayerSkins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toggleStateTable_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<bool>("downStrokes");
        QTest::addColumn<qreal>("baseStop");
        QTest::addColumn<qreal>("look");
        // The up state belongs to no state group, so it keeps the skin's own base opacity.
        const qreal own = ToggleButtonSkin::UP_BASE_OPACITY;
        QTest::newRow("up") << "up" << "" << true << false << own << 1.0;
        QTest::newRow("over") << "over" << "overStates" << true << false << 0.7 << 1.0;
        QTest::newRow("down") << "down" << "downStates" << false << true << 0.7 << 1.0;
        QTest::newRow("disabled") << "disabled" << "disabledStates" << true << false << 0.3 << 0.5;
        QTest::newRow("upAndSelected") << "upAndSelected" << "selectedStates,selectedUpStates"
                                       << true << true << 0.7 << 1.0;
        QTest::newRow("overAndSelected") << "overAndSelected" << "selectedStates,overStates"
                                         << true << true << 0.7 << 1.0;
        QTest::newRow("downAndSelected") << "downAndSelected" << "selectedStates,downStates"
                                         << false << true << 0.7 << 1.0;
        // Two rules meet here. The base stop is the 0.7 of the selected states and not the 0.3 of
        // "disabled", while the look as a whole still fades to 0.5.
        QTest::newRow("disabledAndSelected")
            << "disabledAndSelected" << "selectedStates,selectedUpStates,disabledStates" << true
            << true << 0.7 << 0.5;
    }

    void toggleStateTable()
    {
        QFETCH(QString, state);
        QFETCH(QString, groups);
        QFETCH(bool, highlight);
        QFETCH(bool, downStrokes);
        QFETCH(qreal, baseStop);
        QFETCH(qreal, look);
        IconButton host(IconButton::Icon::User, true);
        auto* skin = new UserButtonSkin(&host);
        // Set on the skin by hand while the host stays enabled and unselected, so this covers the
        // state table only; toggleFollowsItsHost covers how a host picks the state.
        skin->setCurrentState(state);
        QCOMPARE(ToggleButtonSkin::groups(state).join(QLatin1Char(',')), groups);
        // The order matters: optional strokes go in after "highlight" and before "border", and the
        // label and icon come last.
        QStringList expected{"shadow", "fill", "lowlight", "highlight"};
        if (highlight)
            expected << "highlightStroke";
        if (downStrokes)
            expected << "hldownstroke1" << "hldownstroke2";
        expected << "border" << "labelDisplay" << "icon";
        QCOMPARE(names(skin->layers()), expected);
        QCOMPARE(skin->baseStopOpacity(), baseStop);
        QCOMPARE(skin->lookOpacity(), look);
        // The label is the only part kept out of the tint.
        QCOMPARE(ToggleButtonSkin::colorizeExclusions(), QStringList{"labelDisplay"});
        QVERIFY(skin->tinted());
        // The skin raises the minimum size of its host, so a layout cannot squeeze the button
        // below it.
        QVERIFY(host.minimumWidth() >= ToggleButtonSkin::MIN_SIZE &&
                host.minimumHeight() >= ToggleButtonSkin::MIN_SIZE);
    }

    void toggleFollowsItsHost()
    {
        IconButton host(IconButton::Icon::Chat, true);
        auto* skin = new ChatButtonSkin(&host);
        QCOMPARE(skin->currentState(), QStringLiteral("up"));
        host.setChecked(true);
        QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
        // Disabling keeps the selection: the state becomes "disabledAndSelected" and not plain
        // "disabled".
        host.setEnabled(false);
        QCOMPARE(skin->currentState(), QStringLiteral("disabledAndSelected"));
        host.setEnabled(true);
        host.setDown(true);
        // Asks stateOf(), which works the state out from the host alone. Enabled, checked and down
        // together give "downAndSelected".
        QCOMPARE(ToggleButtonSkin::stateOf(&host), QStringLiteral("downAndSelected"));
        // A look made without a host starts in "up".
        ScheduleButtonSkin loose;
        QCOMPARE(loose.currentState(), QStringLiteral("up"));
    }

    void toggleCornerRadius()
    {
        IconButton host(IconButton::Icon::Search, true);
        auto* skin = new SearchButtonSkin(&host);
        QCOMPARE(skin->cornerRadius(), 2.0);
        // The radius travels as a dynamic property on the host. The skin picks it up in
        // layoutContents(), so a change has no effect before that runs.
        host.setProperty("cornerRadius", 6);
        // Until the next layout pass the old radius holds.
        QCOMPARE(skin->layers().first().radius, 2.0);
        skin->layoutContents();
        // The label and the icon are left out of the check; the remaining layers must all take the
        // new radius.
        for (const auto& l : skin->layers())
            if (l.name != QLatin1String("labelDisplay") && l.name != QLatin1String("icon"))
                QCOMPARE(l.radius, 6.0);
        // Strokes made later take the radius at their next layout pass.
        skin->setCurrentState(QStringLiteral("down"));
        // The down strokes join the stack only on entering "down", after the layout pass above, so
        // they need a pass of their own to get the radius.
        skin->layoutContents();
        for (const auto& l : skin->layers())
            if (l.name.startsWith(QLatin1String("hldown")))
                QCOMPARE(l.radius, 6.0);
        // Leaving "down" takes its strokes off the stack; they come back with "downAndSelected".
        skin->setCurrentState(QStringLiteral("up"));
        QVERIFY(!names(skin->layers()).contains(QStringLiteral("hldownstroke1")));
        skin->setCurrentState(QStringLiteral("downAndSelected"));
        QVERIFY(names(skin->layers()).contains(QStringLiteral("hldownstroke2")));
    }

    // A push look without a host starts as "disabled", while a loose toggle look starts as "up".
    void pushButtonStates()
    {
        PlayButtonSkin loose;
        QCOMPARE(loose.currentState(), QStringLiteral("disabled"));
        QCOMPARE(loose.contentOpacity(), 0.5);
        const QList<std::tuple<QString, qreal, qreal>> table{
            {"up", PushButtonSkin::UP_BASE_OPACITY, 1.0},
            {"over", 0.7, 1.0},
            {"down", 0.7, 1.0},
            {"disabled", 0.3, 0.5}};
        IconButton host(IconButton::Icon::Stop, false);
        // A fixed size makes the two pictures grabbed below the same size, so they can be compared
        // pixel by pixel.
        host.resize(60, 60);
        auto* skin = new StopButtonSkin(&host);
        QCOMPARE(skin->currentState(), QStringLiteral("up"));
        for (const auto& [state, base, content] : table) {
            skin->setCurrentState(state);
            QCOMPARE(skin->baseStopOpacity(), base);
            QCOMPARE(skin->contentOpacity(), content);
        }
        // Hovering and pressing look the same.
        skin->setCurrentState(QStringLiteral("over"));
        const QImage over = host.grab().toImage();
        skin->setCurrentState(QStringLiteral("down"));
        QCOMPARE(host.grab().toImage(), over);
        host.setEnabled(false);
        // The state was last set by hand to "down"; a change on the host still replaces it.
        QCOMPARE(skin->currentState(), QStringLiteral("disabled"));

        IconButton live(IconButton::Icon::Live, false);
        auto* circle = new PlayButtonCircleSkin(&live);
        QVERIFY(circle->elliptic());
        // The look takes its icon from the host: the button was made with Live, and that is what
        // the skin reports.
        QCOMPARE(circle->icon(), IconButton::Icon::Live);
    }

    void sliderLooks()
    {
        SliderSkin loose;
        // Without a slider the look itself is disabled, but its track and thumb start in "up".
        QCOMPARE(loose.currentState(), QStringLiteral("disabled"));
        QCOMPARE(loose.track()->currentState(), QStringLiteral("up"));
        QCOMPARE(loose.thumb()->currentState(), QStringLiteral("up"));

        QSlider slider(Qt::Horizontal);
        slider.resize(300, 30);
        slider.setRange(0, 100);
        slider.setValue(40);
        auto* skin = new SliderSkin(&slider);
        QCOMPARE(skin->currentState(), QStringLiteral("normal"));
        const QImage enabled = slider.grab().toImage();
        slider.setEnabled(false);
        // The state changes to "disabled", yet the picture must stay the same pixel for pixel: a
        // disabled slider is not dimmed.
        QCOMPARE(slider.grab().toImage(), enabled);
        QCOMPARE(skin->currentState(), QStringLiteral("disabled"));

        // The thumb keeps its "up" colour in "over" and "disabled"; "down" turns the first
        // gradient colour to pure blue.
        const QColor up = skin->thumb()->firstGradientColor();
        for (const QString& s : {"over", "disabled"}) {
            skin->thumb()->setCurrentState(s);
            QCOMPARE(skin->thumb()->firstGradientColor(), up);
        }
        skin->thumb()->setCurrentState(QStringLiteral("down"));
        QCOMPARE(skin->thumb()->firstGradientColor(), QColor(0, 0, 255));

        QSlider ads(Qt::Horizontal);
        auto* adsSkin = new SliderSkinAds(&ads);
        // The ad slider has a track but no thumb, so code that handles both skins must allow for a
        // null thumb.
        QVERIFY(!adsSkin->thumb());
        QVERIFY(adsSkin->track());
        // The tip is made without a parent, so the test has to own it.
        std::unique_ptr<SliderSkinInnerClass0> tip(adsSkin->dataTip(nullptr));
        QVERIFY(tip->minimumWidth() >= 40 && tip->minimumHeight() >= 24);
    }

    void seekTipText()
    {
        freshStart();
        PlayerControl bar;
        auto* skin = bar.seekBar->findChild<SliderSkin*>();
        // dataTipText is a callable that may be empty; it is checked here because calling an empty
        // one would throw.
        QVERIFY(skin && skin->dataTipText);
        // Minutes and seconds, the hours in front from one hour on.
        const QList<QPair<double, QString>> cases{{125, "02:05"},      {34, "00:34"},
                                                  {59.9, "00:59"},     {3725, "1:02:05"},
                                                  {360000, "100:00:00"}, {0, "00:00"},
                                                  {-3, "00:00"}};
        // The function takes milliseconds as an int. The largest case, 360000 seconds, becomes
        // 360000000 and still fits.
        for (const auto& [seconds, text] : cases)
            QCOMPARE(skin->dataTipText(int(seconds * 1000)), text);
    }

    void reviewLooks()
    {
        const ReviewShot shot(QStringLiteral("controlbar"));
        // Without a review folder the pictures are skipped and not counted as a failure.
        if (!shot.enabled())
            QSKIP("no review folder");
        QVERIFY(shot.prepare());
        // Toggles: one row per look, one column per state.
        QList<QImage> rows;
        // Each entry pairs an icon with a function that makes the matching skin, so one loop can
        // draw skins of different classes.
        const QList<QPair<IconButton::Icon, std::function<ToggleButtonSkin*(IconButton*)>>> looks{
            {IconButton::Icon::Menu, [](IconButton* b) { return new ChannelButtonSkin(b); }},
            {IconButton::Icon::Search, [](IconButton* b) { return new SearchButtonSkin(b); }},
            {IconButton::Icon::Guide, [](IconButton* b) { return new ScheduleButtonSkin(b); }},
            {IconButton::Icon::Chat, [](IconButton* b) { return new ChatButtonSkin(b); }},
            {IconButton::Icon::User, [](IconButton* b) { return new UserButtonSkin(b); }},
            {IconButton::Icon::Settings, [](IconButton* b) { return new SettingButtonSkin(b); }}};
        // Owns the buttons of every row until the test ends, while the row lists hold plain
        // pointers. Growing the vector moves the owners only, so those pointers stay valid.
        std::vector<std::unique_ptr<IconButton>> hosts;
        for (const auto& [icon, make] : looks) {
            QList<QWidget*> row;
            for (const QString& state : kToggleStates) {
                hosts.push_back(std::make_unique<IconButton>(icon, true));
                IconButton* b = hosts.back().get();
                b->resize(64, 64);
                make(b)->setCurrentState(state);
                row << b;
            }
            rows << strip(row);
        }
        QVERIFY(shot.write(stack(rows), QStringLiteral("looks-toggles")));

        // Push buttons: up, over, down, disabled.
        rows.clear();
        // The same scheme for push buttons, which have four states and no selected ones.
        const QList<std::function<PushButtonSkin*(IconButton*)>> pushes{
            [](IconButton* b) { return new PlayButtonSkin(b); },
            [](IconButton* b) { return new PauseButtonSkin(b); },
            [](IconButton* b) { return new StopButtonSkin(b); },
            [](IconButton* b) { return new SkipButtonSkin(b); },
            [](IconButton* b) { return new ShareButtonSkin(b); },
            [](IconButton* b) { return new PlayButtonCircleSkin(b); }};
        for (const auto& make : pushes) {
            QList<QWidget*> row;
            for (const QString& state : {"up", "over", "down", "disabled"}) {
                hosts.push_back(std::make_unique<IconButton>(IconButton::Icon::Play, false));
                IconButton* b = hosts.back().get();
                b->resize(64, 64);
                PushButtonSkin* skin = make(b);
                skin->setCurrentState(state);
                row << b;
            }
            rows << strip(row);
        }
        QVERIFY(shot.write(stack(rows), QStringLiteral("looks-buttons")));

        // Sliders: the seek bar up and held with its data tip, and the ad bar.
        QWidget frame;
        frame.resize(520, 150);
        frame.setStyleSheet(QStringLiteral("background: %1").arg(Theme::css(Theme::surface())));
        QSlider seek(Qt::Horizontal, &frame);
        seek.setGeometry(20, 50, 480, 30);
        // The range is in milliseconds: 600000 is ten minutes, and the value 125000 below stands
        // at 02:05.
        seek.setRange(0, 600000);
        seek.setValue(125000);
        auto* seekSkin = new SliderSkin(&seek);
        // Set before the press, since the tip needs its text when it appears. Dividing by 1000.0
        // turns the slider's milliseconds into seconds.
        seekSkin->dataTipText = [](int ms) { return StringUtil::convertToHHMMSS(ms / 1000.0); };
        QSlider ads(Qt::Horizontal, &frame);
        ads.setGeometry(20, 105, 480, 30);
        ads.setRange(0, 30000);
        ads.setValue(12000);
        new SliderSkinAds(&ads);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The press is held while the picture is taken, because the data tip shows only during a
        // hold; the release follows the save.
        QTest::mousePress(&seek, Qt::LeftButton, {}, QPoint(200, 15));
        QVERIFY(seekSkin->shownDataTip());
        shot.save(&frame, QStringLiteral("looks-sliders"));
        QTest::mouseRelease(&seek, Qt::LeftButton, {}, QPoint(200, 15));
    }

    void reviewBarStates()
    {
        const ReviewShot shot(QStringLiteral("controlbar"));
        if (!shot.enabled())
            QSKIP("no review folder");
        QVERIFY(shot.prepare());
        freshStart();
        auto channel = std::make_shared<Channel>();
        channel->channel_id = QStringLiteral("c1");
        // Type 3 can show the detail button and, with no program stored, leaves the channel alias
        // as the title in the stop state.
        channel->channel_type_id = 3;
        channel->alias = QStringLiteral("Pelma Movies");
        UserActivity::getInstance()->saveLastViewed(channel);
        MainView* view = MainView::getInstance();
        view->resize(1280, 720);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        PlayerControl* bar = view->playerControl;
        bar->startCurrTime();
        bar->btnShare->show();
        struct Look
        {
            QString state, title, status;
        };
        const QList<Look> looks{
            {PlayerControl::stopState, {}, QStringLiteral("Stopped")},
            {PlayerControl::liveState, QStringLiteral("Evening News"), QStringLiteral("Playing")},
            {PlayerControl::vodState, QStringLiteral("The Long Road"), QStringLiteral("Playing")},
            {PlayerControl::pauseState, QStringLiteral("The Long Road"), QStringLiteral("Paused")},
            {PlayerControl::radioState, QStringLiteral("City Radio 101"), QStringLiteral("Playing")},
            {PlayerControl::adsState, QStringLiteral("The Long Road"), QStringLiteral("Playing")}};
        // The state comes first and the title second, because entering the stop state writes its
        // own title. The stop entry has an empty title, so that one is kept for the picture.
        for (const Look& l : looks) {
            bar->setCurrentState(l.state);
            if (!l.title.isEmpty())
                bar->title = l.title;
            bar->status = l.status;
            bar->setResName(QStringLiteral("720p"));
            // 0 fills one square of the meter and 64 fills four.
            bar->setBufferlength(l.state == PlayerControl::stopState ? 0 : 64);
            bar->bytepersec = 182000;
            bar->totalpacketdata = 23.4;
            // 5400 seconds is an hour and a half, long enough to bring the hours into the end
            // time; 1325 seconds is 22:05.
            bar->seekTimeMax = 5400;
            bar->seekTime = 1325;
            bar->adsTitle = QStringLiteral("Ad: Fresh Coffee Co.");
            bar->seekTimeAdsMax = 30;
            bar->seekTimeAds = 12;
            // One picture shows a selected toggle within the bar. It is cleared after every save
            // so that it does not carry over into the next state.
            if (l.state == PlayerControl::liveState)
                bar->btnChat->setChecked(true);
            shot.save(bar, QStringLiteral("bar-") + l.state);
            bar->btnChat->setChecked(false);
        }
        bar->setCurrentState(PlayerControl::vodState);
        shot.save(view, QStringLiteral("bar-in-screen"));
        // This class has no cleanup step, so the view made here is deleted by the test itself.
        delete view;
    }
};

QTEST_MAIN(TestPlayerSkins)
#include "tst_PlayerSkins.moc"
