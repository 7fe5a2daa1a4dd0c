#pragma once

#include "foundation/model/Channel.h"
#include "foundation/model/Content.h"
#include "foundation/model/Program.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QListView;
class ReminderView;
class StreamItem;
class TextRowsModel;

// A programme channel's programme: its entries (the play list of a play request), each
// playable in the main or the picture-in-picture player.
class ProgramDetailView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString detailState = QStringLiteral("detailState");

    explicit ProgramDetailView(QWidget* parent = nullptr);

    // Keeps the pair and lists the programme's play list.
    void getProgramDetail(ChannelPtr channel, ProgramPtr program);
    // The kept channel and programme at that play-list index.
    void playEpisode(int index);
    void playEpisodePip(int index);

    ChannelPtr channel;
    ProgramPtr program;
    RecordList<Content> playList;
    QListView* listContent;
    ReminderView* reminder;
    QLabel* channelLabel;
    QLabel* programLabel;
    QLabel* emptyLabel;

private:
    void showPlayList();
    void play(int index, bool pip);

    TextRowsModel* m_rows;
    QPointer<StreamItem> m_request;
};
