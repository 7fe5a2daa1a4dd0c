#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/Schedule.h"
#include "foundation/services/OwnRequest.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class ReminderView;
class TextRowsModel;

// What a live channel airs: the scheduled programme, the entry on air now and the
// programme's play list with that entry in red. It follows the player's now-playing reports.
class ChannelDetailView : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelDetailView(QWidget* parent = nullptr);

    // Clears the pane and loads the schedule detail of the entry (none allowed) of the channel.
    void getChannelDetail(ChannelPtr channel, SchedulePtr scheduleNow);
    // The controller's "onScheduleNowUpdated": marks the new entry on air, or reloads
    // (ChannelDetailViewNow.cpp).
    void onScheduleNowUpdated();
    // The channel's programme guide in place of the pane.
    void onBtnViewSchedule();

    // Whether an entry is the one on air: "isnow" 1, as a number or as a text.
    static bool isNow(const QJsonObject& entry);

    ChannelPtr channel;
    SchedulePtr schedule;
    QString titleProgram;
    QString nameProgram;
    QString descProgram;
    QString titleNowPlaying;
    QString descNowPlaying;
    QList<QJsonObject> playList;
    QListView* listContent;
    QPushButton* btnViewSchedule;
    ReminderView* reminder;

private:
    void onAnswer(const QJsonObject& answer);
    void showTexts();
    void showPlayList();

    QLabel* m_titleProgram;
    QLabel* m_nameProgram;
    QLabel* m_descProgram;
    QLabel* m_titleNowPlaying;
    QLabel* m_descNowPlaying;
    TextRowsModel* m_rows;
    OwnRequest m_request{this};
};
