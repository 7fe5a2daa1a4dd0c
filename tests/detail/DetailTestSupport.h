/*
 * Gives the detail pane tests their request paths, model builders and notice checks. The builders
 * go through the models' JSON constructors, so a test names only the values it cares about. The
 * checks compare a notice's text and its time-out together, because either one alone would not
 * tell a waiting notice from a brief one.
 */
#pragma once

#include "MenuTestSupport.h"
#include "client/views/ReminderView.h"
#include "foundation/model/Channel.h"
#include "foundation/model/Program.h"
#include "foundation/model/Schedule.h"

inline const QString kDetailPath = QStringLiteral("/api108/v2/product/product_detail");
inline const QString kLikePath = QStringLiteral("/api108/v2/product/like_save");
inline const QString kCommentListPath = QStringLiteral("/api108/v2/product/comment_list");
inline const QString kCommentPath = QStringLiteral("/api108/v2/product/comment_save");
inline const QString kScheduleDetailPath = QStringLiteral("/api108/v2/schedule/schedule_detail");
inline const QString kProgramPlayPath = QStringLiteral("/global/play/program");

// The alias doubles as channel_name, so a test cannot tell by value which of the two a pane used.
// Pass an id of its own when the test checks what was sent.
inline ChannelPtr channelOf(int type, const QString& alias, const QString& id = QStringLiteral("ch-1"),
                            const QString& description = QString())
{
    return std::make_shared<Channel>(QJsonObject{{QStringLiteral("channel_id"), id},
                                                 {QStringLiteral("channel_type_id"), type},
                                                 {QStringLiteral("alias"), alias},
                                                 {QStringLiteral("channel_name"), alias},
                                                 {QStringLiteral("channel_descr"), description}});
}

inline ProgramPtr programOf(const QString& id, const QString& name)
{
    return std::make_shared<Program>(
        QJsonObject{{QStringLiteral("program_id"), id}, {QStringLiteral("program_name"), name}});
}

// An id given as QString() still puts its key in the object with an empty text, so "without ids"
// here means empty ids, not absent keys.
inline SchedulePtr scheduleOf(const QString& scheduleId, const QString& programId,
                              const QString& contentId = QString())
{
    return std::make_shared<Schedule>(QJsonObject{{QStringLiteral("schedule_id"), scheduleId},
                                                  {QStringLiteral("program_id"), programId},
                                                  {QStringLiteral("content_id"), contentId}});
}

// The notice is waiting (the wait text, no time-out).
inline bool waiting(const ReminderView* r)
{
    return r->text() == tr_("pleasewait") && r->timeOut() == ReminderView::INDETERMINATE;
}

// The notice shows the text for 2 s.
inline bool shownBriefly(const ReminderView* r, const QString& text)
{
    return r->text() == text && r->timeOut() == ReminderView::TIMEOUT_DEFAULT;
}
