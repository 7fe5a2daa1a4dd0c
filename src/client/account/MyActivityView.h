#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Program.h"
#include "foundation/services/OwnRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPropertyNotifier>
#include <optional>

class QListView;
class QStandardItemModel;
class ReminderView;

// What the signed-in customer has watched, as the server records it: one row per viewing,
// each with buttons to play it in the main player or in picture-in-picture.
class MyActivityView : public PanelFrame
{
    Q_OBJECT
public:
    explicit MyActivityView(QWidget* parent = nullptr);

    // Asks the server again; the rows there are stay until the answer.
    void init();

    // What a row's buttons play: the channel with its type, and the programme when the
    // row is played on demand.
    struct Playable
    {
        ChannelPtr channel;
        ProgramPtr program;
    };
    static Playable playOf(const QJsonObject& row);
    static Playable pipOf(const QJsonObject& row);
    // The four text lines of a row.
    static QStringList linesOf(const QJsonObject& row);

    void playRow(int row);
    void playPipRow(int row);

    QListView* videoFormatList;
    ReminderView* reminder;

Q_SIGNALS:
    // What a row's buttons asked for; the play button also goes to the controller.
    void playRequested(ChannelPtr channel, ProgramPtr program);
    void playPipRequested(ChannelPtr channel, ProgramPtr program);

private:
    void showRows();
    void notice(const QString& text, int timeOut);
    QJsonObject rowAt(int row) const;

    QStandardItemModel* m_model;
    OwnRequest m_request{this};
    QPropertyNotifier m_follow;
};
