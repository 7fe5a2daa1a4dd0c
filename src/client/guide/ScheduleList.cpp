/*
 * Builds the guide panel and handles its input: a header row, the tab bar, one stacked page per
 * tab and a notice line laid over them. Choosing a tab goes through getScheduleList, which asks
 * for the list and ends in followTab; the answers reach the views through the models created in
 * the constructor. A chosen catch-up day takes a longer way: chooseDay writes it to the shared
 * ScheduleServices list, and a notifier here copies it into the day's entry model. Tab index,
 * stack page and position in scheduleTypes are the same number, so these three must keep one
 * order.
 */
#include "client/guide/ScheduleList.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/guide/CatchUpCache.h"
#include "client/guide/ItemScheduleRenderer.h"
#include "client/guide/ItemScheduleTypeRenderer.h"
#include "client/guide/ItemTVodDateRenderer.h"
#include "client/guide/ScheduleEntryModel.h"
#include "client/guide/ScheduleTypeModel.h"
#include "client/guide/TVodDateModel.h"
#include "client/media/PlayerControl.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "client/views/ReminderView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/ScheduleServices.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

// Both scroll modes are per pixel, so scroll bar values are pixels; stepDayStrip relies on this
// when it adds a cell's pixel distance to the bar's value.
QListView* plainList(QWidget* parent, const QString& name)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setStyleSheet(
        u"QListView { background: transparent; }"
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,0.28); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"_s);
    return list;
}

} // namespace

// The tabs must exist before the type model takes them, and the models before entryList and
// buildTvodPage attach them to views. followTab comes last because it uses the tab bar, the stack
// and the title.
ScheduleList::ScheduleList(QWidget* parent)
    : PanelFrame(parent), m_pictures(new ThumbnailStore(this)),
      m_catchUp(std::make_unique<CatchUpCache>(catchUpChannels))
{
    hide();
    buildTypes();
    fillHeight();
    setStyleSheet(u"QLabel { color: %1; }"_s.arg(Theme::css(Theme::text())));

    header = new QWidget(this);
    header->setObjectName(u"header"_s);
    header->setCursor(Qt::PointingHandCursor);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* back = new QLabel(u"\u2039"_s, header);
    back->setFont(Theme::font(Theme::FONT_TITLE, true));
    titleLabel = new QLabel(header);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(Theme::font(Theme::FONT_BODY, true));
    headerRow->addWidget(back);
    headerRow->addWidget(titleLabel, 1);
    header->installEventFilter(this);
    content()->addWidget(header);
    // The callback stays registered only while the returned notifier lives, hence the member. It
    // runs on changes alone; the starting value true agrees with a header that is not hidden.
    m_headerFollow = showHeaderTitle.addNotifier([this] { header->setVisible(showHeaderTitle); });

    m_typeModel = new ScheduleTypeModel(m_pictures, this);
    m_typeModel->setTypes(scheduleTypes);
    scheduleTypeList = plainList(this, u"scheduleTypeList"_s);
    scheduleTypeList->setFlow(QListView::LeftToRight);
    scheduleTypeList->setResizeMode(QListView::Adjust);
    scheduleTypeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scheduleTypeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scheduleTypeList->setItemDelegate(new ItemScheduleTypeRenderer(scheduleTypeList));
    scheduleTypeList->setModel(m_typeModel);
    scheduleTypeList->setFixedHeight(ItemScheduleTypeRenderer::TAB_HEIGHT + 4);
    const auto chooseTab = [this](const QModelIndex& index) {
        getScheduleList(currentChannel, index.row());
    };
    connect(scheduleTypeList, &QListView::clicked, this, chooseTab);
    connect(scheduleTypeList, &QListView::activated, this, chooseTab);
    content()->addWidget(scheduleTypeList);

    m_regularModel = new ScheduleEntryModel(m_pictures, this);
    m_dayEntryModel = new ScheduleEntryModel(m_pictures, this);
    m_recordModel = new ScheduleEntryModel(m_pictures, this);
    m_dayModel = new TVodDateModel(this);
    contentArea = new QStackedWidget(this);
    scheduleListEPG = entryList(m_regularModel, u"scheduleListEPG"_s);
    contentArea->addWidget(scheduleListEPG);
    contentArea->addWidget(buildTvodPage());
    myScheduleListView = entryList(m_recordModel, u"myScheduleList"_s);
    contentArea->addWidget(myScheduleListView);
    content()->addWidget(contentArea, 1);

    // The notice line lies over the foot of the lists: it draws nothing while empty.
    reminder = new ReminderView(this);
    reminder->raise();
    connect(reminder, &ReminderView::textChanged, this, [this] { placeReminder(); });

    // The catch-up programme list shows the day list that every guide shares.
    ScheduleServices* shared = ScheduleServices::getInstance();
    // The first copy is made by hand, since the notifier reports only later changes; a day already
    // chosen in another guide is thus shown at once.
    m_dayEntryModel->setEntries(shared->scheduleList.value());
    m_dayFollow = shared->scheduleList.addNotifier(
        [this, shared] { m_dayEntryModel->setEntries(shared->scheduleList.value()); });
    followTab();
}

// Defined here, where CatchUpCache is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
ScheduleList::~ScheduleList() = default;

// Fills scheduleTypes only while it is empty, so a repeated call keeps the same tab records. The
// order of the three must match the TAB_ constants.
void ScheduleList::buildTypes()
{
    if (scheduleTypes.isEmpty()) {
        const auto tab = [](int id, const char* name, const char* icon) {
            QJsonObject o;
            o.insert(u"schedule_type_id"_s, id);
            o.insert(u"schedule_type_name"_s, QString::fromLatin1(name));
            // The address ends, for example, in "thumbnail?id=ic-reg.png&w=85". As it already
            // holds "w=", ScheduleTypeModel::iconUrl returns it unchanged.
            o.insert(u"thumbnail"_s, QString(Config::MEDIA_PATH + u"thumbnail?id="_s +
                                             QString::fromLatin1(icon) + u"&w=85"_s));
            return std::make_shared<ScheduleType>(QJsonValue(o));
        };
        scheduleTypes << tab(Schedule::TYPE_REGULAR, "Regular", "ic-reg.png")
                      << tab(Schedule::TYPE_TVOD, "TVod", "ic-tvod.png")
                      << tab(Schedule::TYPE_RECORD, "My Record", "ic-myschedule.png");
    }
    storeTypes();
}

void ScheduleList::storeTypes()
{
    // The tab renderer sizes the tabs by the edition record's list: it holds these tabs, also
    // when a later start-up answer replaced the record.
    const AppsPtr apps = AppsServices::getInstance()->apps;
    if (apps && apps->scheduleTypeList.value() != OptionalList<ScheduleType>(scheduleTypes))
        apps->scheduleTypeList = OptionalList<ScheduleType>(scheduleTypes);
}

// Shared by the three entry lists, which differ only in model and name. The selection connection
// must follow setModel, because setModel gives the view a new selection model and a connection to
// the earlier one would miss its changes.
QListView* ScheduleList::entryList(ScheduleEntryModel* model, const QString& name)
{
    QListView* list = plainList(this, name);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    auto* renderer = new ItemScheduleRenderer(this, list);
    renderer->trackHover(list);
    list->setItemDelegate(renderer);
    list->setModel(model);
    // A selected row grows by its actions: the rows are laid out again.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
            [list] { list->doItemsLayout(); });
    connect(renderer, &ItemScheduleRenderer::rowsChanged, list->viewport(),
            qOverload<>(&QWidget::update));
    return list;
}

QWidget* ScheduleList::buildTvodPage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(4);
    // A QLabel has no click signal, so the event filter turns a mouse release into a step. The
    // opacity effect is what showArrowDateList later dims.
    const auto arrow = [this, page](const QString& glyph, const QString& name) {
        auto* a = new QLabel(glyph, page);
        a->setObjectName(name);
        a->setFont(Theme::font(Theme::FONT_TITLE, true));
        a->setAlignment(Qt::AlignCenter);
        a->setFixedWidth(28);
        a->setCursor(Qt::PointingHandCursor);
        a->setGraphicsEffect(new QGraphicsOpacityEffect(a));
        a->installEventFilter(this);
        a->hide();
        return a;
    };
    leftArrow = arrow(u"\u2039"_s, u"leftArrow"_s);
    rightArrow = arrow(u"\u203A"_s, u"rightArrow"_s);
    tvodDateList = plainList(page, u"tvodDateList"_s);
    tvodDateList->setFlow(QListView::LeftToRight);
    tvodDateList->setWrapping(false);
    // A scroll bar that is never shown still keeps its range and value, so the arrows can move the
    // strip through it.
    tvodDateList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvodDateList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvodDateList->setFixedHeight(ItemTVodDateRenderer::CELL_HEIGHT + 4);
    tvodDateList->setItemDelegate(new ItemTVodDateRenderer(tvodDateList));
    tvodDateList->setModel(m_dayModel);
    tvodDateList->viewport()->installEventFilter(this);
    connect(tvodDateList, &QListView::clicked, this,
            [this](const QModelIndex& index) { chooseDay(index.row()); });
    connect(tvodDateList, &QListView::activated, this,
            [this](const QModelIndex& index) { chooseDay(index.row()); });
    QScrollBar* bar = tvodDateList->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ScheduleList::showArrowDateList);
    connect(bar, &QScrollBar::rangeChanged, this, &ScheduleList::showArrowDateList);
    strip->addWidget(leftArrow);
    strip->addWidget(tvodDateList, 1);
    strip->addWidget(rightArrow);
    column->addLayout(strip);
    tvodScheduleList = entryList(m_dayEntryModel, u"tvodScheduleList"_s);
    column->addWidget(tvodScheduleList, 1);
    return page;
}

// Brings tab bar, page and title in line with selectedScheduleTypeIdx and currentChannel. Setting
// the current index emits neither clicked nor activated, so this does not lead back into
// getScheduleList.
void ScheduleList::followTab()
{
    scheduleTypeList->setCurrentIndex(m_typeModel->index(selectedScheduleTypeIdx));
    contentArea->setCurrentIndex(qBound(0, selectedScheduleTypeIdx, contentArea->count() - 1));
    const QString channel = currentChannel ? currentChannel->channel_name.value().toString() : QString();
    const QString guide = LanguageManager::instance().getTranslation(u"guide"_s);
    titleLabel->setText(channel.isEmpty() ? guide : guide + u" \u00B7 "_s + channel);
}

void ScheduleList::notice(const QString& text, int timeOut)
{
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

// The signal goes out first, with copies of both pointers, because the controller call then moves
// them away. Without a main view or controller the signal is all that happens.
void ScheduleList::play(ChannelPtr channel, ProgramPtr program)
{
    Q_EMIT playRequested(channel, program);
    if (MainView* root = MainView::existing(); root && root->controller())
        root->controller()->play(std::move(channel), std::move(program), 0, 0);
}

void ScheduleList::playPip(ChannelPtr channel, ProgramPtr program)
{
    Q_EMIT playPipRequested(channel, program);
    if (MainView* root = MainView::existing(); root && root->controller())
        root->controller()->playPip(std::move(channel), std::move(program), 0, 0);
}

void ScheduleList::onBackButton()
{
    if (MainView* root = MainView::existing()) {
        root->setCurrentState(QString());
        root->playerControl->btnChannel->setChecked(true);
    }
}

// The line break keeps the two ids apart: channel 1 with schedule 23 and channel 12 with schedule
// 3 would both give "123" if simply joined.
QString ScheduleList::recordKey(const Schedule& entry)
{
    return entry.channel_id.value().toString() + u'\n' + entry.schedule_id.value().toString();
}

// Compares by ids, not by object, so an entry stays marked after a reload has built new Schedule
// objects.
bool ScheduleList::isRecorded(const Schedule& entry) const
{
    return m_recorded.contains(recordKey(entry));
}

void ScheduleList::markRecorded(const Schedule& entry)
{
    m_recorded.insert(recordKey(entry));
}

void ScheduleList::resizeEvent(QResizeEvent* event)
{
    PanelFrame::resizeEvent(event);
    placeReminder();
}

// The notice is in no layout, so it is placed by hand. The height is asked for the same width that
// is then set, so wrapped lines fit. In a panel of 332 by 600, a notice 20 high is 300 wide and
// starts at y 600 - 20 - 12 = 568.
void ScheduleList::placeReminder()
{
    // At the bottom, as high as the notice's lines need.
    const int h = reminder->heightForWidth(width() - 32);
    reminder->setGeometry(16, height() - h - 12, width() - 32, h);
}

// A release on the header or an arrow is used up here and goes no further. A resize of the strip
// is passed on, since the view still has to lay itself out.
bool ScheduleList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == header) {
            onBackButton();
            return true;
        }
        if (watched == leftArrow || watched == rightArrow) {
            stepDayStrip(watched == leftArrow ? -1 : 1);
            return true;
        }
    }
    // tvodDateList is still null while the constructor sets up the header, whose events already
    // come through here.
    if (tvodDateList && watched == tvodDateList->viewport() && event->type() == QEvent::Resize)
        showArrowDateList();
    return PanelFrame::eventFilter(watched, event);
}
