// The view states, the panel table and the layout of the root container.
#include "client/components/KeyNavigator.h"
#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/components/TextBox.h"
#include "client/core/MainView.h"
#include "client/media/OverlayPlayerView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerView.h"
#include "client/media/ResView.h"
#include "client/media/RunningText.h"
#include "client/media/RunningText2.h"
#include "foundation/util/Trace.h"
#include "client/info/CounterView.h"
#include "client/info/CustomPlayerView.h"
#include "client/account/CustomerMenuView.h"
#include "client/menu/MenuFullscreenView.h"
#include "client/menu/MenuView.h"
#include "client/detail/PlayingDetailView.h"
#include "client/views/PrivacyView.h"
#include "client/guide/ScheduleList.h"
#include "client/share/SharePreview.h"
#include "client/share/ShareView.h"
#include "client/info/SurveyView.h"
#include "client/menu/VideoListView.h"
#include "client/keyboard/VirtualKeyboardView.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>

#include <functional>

namespace {
// Columns of the panel table.
enum Column : unsigned
{
    Poll = 1 << 0,
    Detail = 1 << 1,
    List = 1 << 2,
    Search = 1 << 3,
    NavMenu = 1 << 4,
    User = 1 << 5,
    GroupA = 1 << 6,
    GroupB = 1 << 7,
    GroupC = 1 << 8,
    SignIn = 1 << 9,
};

struct Row
{
    QString state;
    unsigned inLayout;
};

const QList<Row>& table()
{
    static const QList<Row> rows = {
        {MainView::defaultState,
         Poll | Detail | List | Search | NavMenu | User | GroupA | GroupB | GroupC},
        {MainView::scheduleState, Poll | Detail | List | Search | User | GroupA | GroupB | GroupC},
        {MainView::videoListState, Poll | Detail | List | User | GroupA},
        {MainView::videoDetailState, Poll | Detail | List},
        {MainView::surveyState, Poll | Detail | List | User | GroupA | GroupB},
        {MainView::privacyState, GroupA | SignIn},
    };
    return rows;
}

// Calls back whenever the watched widget is shown or hidden.
class VisibilityWatch : public QObject
{
public:
    VisibilityWatch(QWidget* watched, std::function<void()> changed)
        : QObject(watched), m_changed(std::move(changed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::ShowToParent || t == QEvent::HideToParent ||
            (m_geometry && (t == QEvent::Move || t == QEvent::Resize)))
            m_changed();
        return false;
    }

public:
    // Also when the widget moves or changes size.
    bool m_geometry = false;

private:
    std::function<void()> m_changed;
};

// Calls back when a child of the watched widget asks for room anew (the control bar's
// buttons change size with its state).
class LayoutWatch : public QObject
{
public:
    LayoutWatch(QWidget* watched, std::function<void()> changed)
        : QObject(watched), m_changed(std::move(changed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

const Row* rowOf(const QString& state)
{
    for (const Row& r : table())
        if (r.state == state)
            return &r;
    return nullptr;
}
} // namespace

const QStringList& MainView::states()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Row& r : table())
            n << r.state;
        return n;
    }();
    return names;
}

void MainView::setCurrentState(const QString& state)
{
    const QString next = state.isEmpty() ? defaultState : state;
    if (!rowOf(next)) {
        qCWarning(lcTrace).noquote() << "MainView: no view state" << next;
        return;
    }
    if (next == m_state)
        return;
    const QString previous = m_state;
    m_state = next;
    applyState(previous);
    Q_EMIT currentStateChanged(m_state);
}

QList<QWidget*> MainView::groupA() const
{
    return {playerControl, btnqrCode};
}

QList<QWidget*> MainView::groupB() const
{
    return {scheduleView, chatComponent, resView, shareView, sharePreview};
}

QList<QWidget*> MainView::groupC() const
{
    return {runningText, runningText2, btnLivePlay};
}

QWidget* MainView::shownPanel(const QString& state) const
{
    if (state == scheduleState)
        return scheduleView;
    if (state == videoListState)
        return videoListView;
    if (state == videoDetailState)
        return playingDetailView;
    if (state == surveyState)
        return surveyView;
    if (state == privacyState)
        return privacyView;
    return nullptr;
}

void MainView::applyState(const QString& previous)
{
    const Row& row = *rowOf(m_state);
    if (row.inLayout & SignIn && !privacyView) {
        privacyView = new PrivacyView(this);
        privacyView->hide();
        new VisibilityWatch(privacyView, [this] { placeTopButtons(); });
        privacyView->stackUnder(virtualKeyboard);
        KeyNavigator::instance()->addLayer(privacyView);
        layoutPanels();
    }
    // What the previous state showed closes with it.
    QWidget* before = shownPanel(previous);
    QWidget* now = shownPanel(m_state);
    if (before && before != now) {
        before->setProperty("pelmaWanted", false);
        before->hide();
    }
    const QList<QPair<unsigned, QList<QWidget*>>> columns = {
        {Poll, {surveyView}},
        {Detail, {playingDetailView}},
        {List, {videoListView}},
        {Search, {searchBox}},
        {NavMenu, {menuView}},
        {User, {customerMenuView}},
        {GroupA, groupA()},
        {GroupB, groupB()},
        {GroupC, groupC()},
        {SignIn, privacyView ? QList<QWidget*>{privacyView} : QList<QWidget*>{}},
    };
    for (const auto& [bit, panels] : columns)
        for (QWidget* w : panels)
            setIncludeInLayout(w, row.inLayout & bit);
    if (now)
        now->show();
}

void MainView::setIncludeInLayout(QWidget* panel, bool include)
{
    if (!panel || includeInLayout(panel) == include)
        return;
    if (include) {
        panel->setProperty("pelmaOutOfLayout", false);
        panel->setVisible(panel->property("pelmaWanted").toBool());
    } else {
        panel->setProperty("pelmaWanted", !panel->isHidden());
        panel->setProperty("pelmaOutOfLayout", true);
        panel->hide();
    }
}

bool MainView::includeInLayout(const QWidget* panel)
{
    return panel && !panel->property("pelmaOutOfLayout").toBool();
}

void MainView::showControlBar()
{
    if (MainView* view = existing())
        view->setControlBarShown(true);
}

void MainView::setControlBarShown(bool shown)
{
    if (shown) {
        playerControl->setProperty("pelmaWanted", true);
        setIncludeInLayout(playerControl, true);
        playerControl->show();
    } else {
        setIncludeInLayout(playerControl, false);
        playerControl->setProperty("pelmaWanted", false);
    }
}

void MainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

void MainView::showMainPlayer()
{
    mainPlayer->show();
    appsImage->hide();
}

void MainView::layoutPanels()
{
    const int w = width();
    const int h = height();
    const int m = qMax(16, w / 48);
    // Tall enough for the bar's buttons, whose size follows the screen's diagonal and
    // shrinks where they would not fit the width.
    playerControl->fitTo(w);
    const int bar = qMax(qBound(96, h / 6, 132), playerControl->sizeHint().height());
    const QRect full(0, 0, w, h);
    for (QWidget* p :
         {static_cast<QWidget*>(mainPlayer), static_cast<QWidget*>(appsImage),
          static_cast<QWidget*>(playingDetailView), static_cast<QWidget*>(menuFullscreen)})
        p->setGeometry(full);
    // An information channel's form ends above the bar while it shows, so its buttons do.
    customPlayer->setGeometry(0, 0, w, playerControl->isHidden() ? h : h - bar);
    playerControl->setGeometry(0, h - bar, w, bar);
    placeOverlay();
    const int pipW = w / 4;
    pipComponent->setGeometry(w - pipW - m, m, pipW, pipW * 9 / 16 + 56);
    runningText2->setGeometry(0, 0, w, 48);
    runningText->setGeometry(0, h - bar - 48, w, 48);
    // The counter and the QR button keep to the band above the panels, so they cover none.
    const int band = 56 + m;
    counterView->setGeometry(m, qMax(0, (band - 40) / 2), 240, 40);
    btnLivePlay->setGeometry(m, 56 + m, 72, 72);
    const int qr = qMin(72, band - 8);
    btnqrCode->setGeometry(m + 252, (band - qr) / 2, qr, qr);
    searchBox->setGeometry(w - qMin(560, w / 2) - m, 56 + m, qMin(560, w / 2), 64);
    // The side panels end above the channel ticker while it runs, so none hides its text.
    const int ticker = runningText->isHidden() ? 0 : 48;
    const int panelH = h - bar - ticker - 56 - 2 * m;
    const int sideW = qMax(320, w * 3 / 10);
    menuView->setGeometry(m, 56 + m, sideW, panelH);
    for (QWidget* p : {static_cast<QWidget*>(scheduleView), static_cast<QWidget*>(chatComponent)})
        p->setGeometry(w - sideW - m, 56 + m, sideW, panelH);
    customerMenuView->place(QRect(w - sideW - m, 56 + m, sideW, panelH));
    resView->setGeometry(w - 380 - m, h - bar - 260, 380, 240);
    // The list with its detail pane above the strip (or beside the grid) takes the height
    // above the bar.
    videoListView->setGeometry(m, m / 2, w - 2 * m, h - bar - m);
    surveyView->setGeometry(w / 4, h / 6, w / 2, h / 2);
    shareView->setGeometry(w / 4, h / 8, w / 2, h * 5 / 8);
    sharePreview->setGeometry(w / 4, h / 8, w / 2, h * 5 / 8);
    // The sign-in panel takes the height above the bar, so its form's buttons show.
    if (privacyView)
        privacyView->setGeometry(w / 4, m / 2, w / 2, h - bar - m);
    // The keyboard's lower part of the screen, at least as tall as its rows need.
    const int keyboard = qMin(h, qMax(h * 9 / 20, virtualKeyboard->minimumSizeHint().height()));
    virtualKeyboard->setGeometry(0, h - keyboard, w, keyboard);
    browserHeaderContainer->setGeometry(0, 0, w, 72);
}

void MainView::placeOverlay()
{
    QRect area = rect();
    if (!playerControl->isHidden())
        area.setBottom(qMax(area.top(), playerControl->geometry().top()) - 1);
    overlayPlayer->setGeometry(area);
    // The ads keep to the part of the overlay the open side panels leave: the menu on the
    // left, the guide, the chat and the user menu on the right.
    QRect clear(QPoint(0, 0), area.size());
    if (!menuView->isHidden())
        clear.setLeft(qMax(clear.left(), menuView->geometry().right() + 1 - area.left()));
    for (QWidget* p : {static_cast<QWidget*>(scheduleView), static_cast<QWidget*>(chatComponent),
                       static_cast<QWidget*>(customerMenuView)})
        if (!p->isHidden())
            clear.setRight(qMin(clear.right(), p->geometry().left() - 1 - area.left()));
    overlayPlayer->setClearArea(clear.isValid() ? clear : QRect());
}

void MainView::placeTopButtons()
{
    const bool page = !playingDetailView->isHidden() || !customPlayer->isHidden() ||
                      !videoListView->isHidden();
    if (page) {
        btnqrCode->hide();
        if (includeInLayout(counterView)) {
            counterView->setProperty("pelmaUnderPage", true);
            setIncludeInLayout(counterView, false);
        }
    } else if (counterView->property("pelmaUnderPage").toBool()) {
        counterView->setProperty("pelmaUnderPage", false);
        setIncludeInLayout(counterView, true);
    }
    // The sign-in panel reaches into the top band over the QR button: the button gives way
    // while the panel is up and comes back with it gone.
    const bool signIn = privacyView && !privacyView->isHidden();
    if (signIn && !btnqrCode->isHidden()) {
        btnqrCode->setProperty("pelmaUnderSignIn", true);
        btnqrCode->hide();
    } else if (!signIn && btnqrCode->property("pelmaUnderSignIn").toBool()) {
        btnqrCode->setProperty("pelmaUnderSignIn", false);
        if (!page)
            btnqrCode->show();
    }
}

void MainView::watchControlBar()
{
    new VisibilityWatch(playerControl, [this] { layoutPanels(); });
    // The pages over the whole screen (the detail page, an information channel, the
    // product list) take the
    // top band too: the counter and the QR button go while one shows.
    for (QWidget* page : {static_cast<QWidget*>(playingDetailView), static_cast<QWidget*>(customPlayer),
                          static_cast<QWidget*>(videoListView)})
        new VisibilityWatch(page, [this] { placeTopButtons(); });
    new VisibilityWatch(runningText, [this] { layoutPanels(); });
    for (QWidget* panel : {static_cast<QWidget*>(menuView), static_cast<QWidget*>(scheduleView),
                           static_cast<QWidget*>(chatComponent), static_cast<QWidget*>(customerMenuView)})
        (new VisibilityWatch(panel, [this] { placeOverlay(); }))->m_geometry = true;
    new LayoutWatch(this, [this] { layoutPanels(); });
}

void MainView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
