#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Program.h"
#include "foundation/model/Schedule.h"
#include "foundation/model/ScheduleType.h"
#include "foundation/model/TVod.h"
#include "foundation/services/OwnRequest.h"

#include <QJsonValue>
#include <QProperty>
#include <QPropertyNotifier>
#include <QSet>
#include <memory>

class CatchUpCache;
class ItemScheduleRenderer;
class QLabel;
class QListView;
class QStackedWidget;
class ReminderView;
class ScheduleEntryModel;
class ScheduleTypeModel;
class TVodDateModel;
class ThumbnailStore;

// The programme-guide panel of one channel, with three tabs: today's guide, the catch-up
// days with the programmes of the chosen day, and the viewer's recordings. Created, it puts
// its own three tabs into the edition record. Each list takes only the answer to its own
// latest request.
class ScheduleList : public PanelFrame
{
    Q_OBJECT
public:
    // Tab indexes.
    static constexpr int TAB_REGULAR = 0;
    static constexpr int TAB_TVOD = 1;
    static constexpr int TAB_RECORD = 2;
    // How many channels' catch-up days each guide keeps; tests lower it.
    static inline int catchUpChannels = 8;

    explicit ScheduleList(QWidget* parent = nullptr);
    ~ScheduleList() override;

    // Loads the programme guide of the channel for the tab.
    void getScheduleList(ChannelPtr channel, int tabIndex);

    // Play in the main player, or in picture-in-picture, from the start of the first item.
    void play(ChannelPtr channel, ProgramPtr program);
    void playPip(ChannelPtr channel, ProgramPtr program);

    // The header's tap: back to the menu panel.
    void onBackButton();
    // Choosing a catch-up day: its entries become the shared day list that the catch-up
    // programme list shows.
    void chooseDay(int index);
    // The day strip's steps: to the left (negative, 0 at the left end) and to the right
    // (positive, 0 at the right end).
    int leftStep() const;
    int rightStep() const;
    // Scrolls the strip by one step to the left (side < 0) or to the right.
    void stepDayStrip(int side);
    // Shows or hides the strip's arrows after a scroll or an update.
    void showArrowDateList();
    // Brings the selected regular row to the top of the list when a scroll is due.
    void scrollingScheduleView();

    // The notice line; the rows write into it.
    ReminderView* reminder = nullptr;
    // Sets the notice line's time-out, then its text.
    void notice(const QString& text, int timeOut);
    // The header row (back arrow and title) shows while this holds.
    QProperty<bool> showHeaderTitle{true};

    // The tabs, built once and stored in the edition record.
    RecordList<ScheduleType> scheduleTypes;
    // Entries of the regular tab, in the order of the answer.
    RecordList<Schedule> scheduleList;
    // The catch-up days shown, in the order of the answer.
    RecordList<TVod> tvodDates;
    // Entries of the recordings tab.
    RecordList<Schedule> myScheduleList;
    // The channel of the last regular request; the other tabs load it.
    ChannelPtr currentChannel;
    // The channel whose days tvodDates holds.
    ChannelPtr catchUpChannel;
    int selectedScheduleTypeIdx = 0;
    ScheduleTypePtr scheduleType;
    bool needScrolling = false;

    // Controls.
    QWidget* header = nullptr;
    QLabel* titleLabel = nullptr;
    QListView* scheduleTypeList = nullptr;
    QStackedWidget* contentArea = nullptr;
    QListView* scheduleListEPG = nullptr;
    QListView* tvodDateList = nullptr;
    QLabel* leftArrow = nullptr;
    QLabel* rightArrow = nullptr;
    QListView* tvodScheduleList = nullptr;
    QListView* myScheduleListView = nullptr;

    CatchUpCache& catchUpCache() const { return *m_catchUp; }
    // Recording: the entries whose record request the server accepted keep a disabled box.
    static QString recordKey(const Schedule& entry);
    bool isRecorded(const Schedule& entry) const;
    void markRecorded(const Schedule& entry);

    // The answers, each to the request it was sent for.
    void onScheduleList(const QJsonValue& answer);
    void onTVodList(const QJsonValue& answer, const ChannelPtr& channel);
    void onMyScheduleList(const QJsonValue& answer);
    // A failed request: "httprequesterror" for 2 s.
    void onHttpError();

Q_SIGNALS:
    // What the rows asked to play; play also goes to the controller.
    void playRequested(ChannelPtr channel, ProgramPtr program);
    void playPipRequested(ChannelPtr channel, ProgramPtr program);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void placeReminder();

private:
    void buildTypes();
    void storeTypes();
    QWidget* buildTvodPage();
    QListView* entryList(ScheduleEntryModel* model, const QString& name);
    void followTab();
    void requestTVod(const ChannelPtr& channel);
    static FieldMap fieldsFor(const ChannelPtr& channel, int scheduleTypeId);
    static RecordList<Schedule> entriesOf(const QJsonValue& answer);
    void showTVodDays();

    ThumbnailStore* m_pictures;
    ScheduleTypeModel* m_typeModel;
    ScheduleEntryModel* m_regularModel;
    TVodDateModel* m_dayModel;
    ScheduleEntryModel* m_dayEntryModel;
    ScheduleEntryModel* m_recordModel;
    std::unique_ptr<CatchUpCache> m_catchUp;
    QSet<QString> m_recorded;

    OwnRequest m_regularRequest{this};
    OwnRequest m_tvodRequest{this};
    QString m_tvodRequestChannel;
    OwnRequest m_myScheduleRequest{this};

    QPropertyNotifier m_headerFollow;
    QPropertyNotifier m_dayFollow;
};
