#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Channel.h"

#include <QProperty>
#include <QPropertyNotifier>
#include <QString>

class ChannelDetailView;
class ProgramDetailView;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class ScheduleList;
class VideoDetailView;

// The now-playing detail of the last viewed channel or programme: one pane under a header
// with the title and a back control, chosen by the channel's type. Once opened it follows
// every change of channel that the controller announces.
class PlayingDetailView : public PanelFrame
{
    Q_OBJECT
public:
    static inline const QString defaultState = QStringLiteral("default");
    static inline const QString contentState = QStringLiteral("contentState");
    static inline const QString programState = QStringLiteral("programState");
    static inline const QString channelState = QStringLiteral("channelState");
    static inline const QString channelStateFTA = QStringLiteral("channelStateFTA");
    static inline const QString channelStateCCTV = QStringLiteral("channelStateCCTV");

    explicit PlayingDetailView(QWidget* parent = nullptr);

    QString currentState() const { return m_state; }
    // Enters a pane state, creating its pane the first time; the empty name is "default".
    void setCurrentState(const QString& state);

    // Chooses and loads the pane for the last viewed channel (nothing while hidden or when
    // no channel was viewed).
    void showDetail();
    // The channel's programme guide, remembering the pane it replaces.
    void showSchedule(ChannelPtr channel);
    // Back to the channel pane when the guide was opened from it, else the page closes.
    void onBack();
    // The controller's "onChannelChanged".
    void onChannelChanged();

    QProperty<QString> title;
    // The pane state to return to from the guide: "channelState" or "default".
    QString lastState = defaultState;

    VideoDetailView* videoDetailView = nullptr;
    ProgramDetailView* programDetailView = nullptr;
    ChannelDetailView* channelDetailView = nullptr;
    ScheduleList* scheduleView = nullptr;
    QScrollArea* frameChannelDesc = nullptr;
    QLabel* channelDescr = nullptr;
    QLabel* weatherDescr = nullptr;
    QWidget* header;
    QPushButton* btnBack;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* paneOf(const QString& state);
    QWidget* createPane(const QString& state);
    void showDescription(const ChannelPtr& channel);

    QStackedWidget* m_panes;
    QWidget* m_empty;
    QLabel* m_titleLabel;
    QString m_state = defaultState;
    bool m_subscribed = false;
    QPropertyNotifier m_titleNotifier;
};
