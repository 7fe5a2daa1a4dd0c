/*
 * Builds the channel and the JSON answers the guide's tests work with, and names the schedule
 * paths they are asked for under. The rows come from entryArray, and both answer builders wrap its
 * result: one as a flat list, the other as a list inside each day. These functions return objects
 * or bytes and register nothing, so a test has to hand the result to its server itself.
 */
#pragma once

#include "MenuTestSupport.h"
#include "foundation/model/Channel.h"

#include <QJsonArray>
#include <QJsonObject>

inline const QString kTodayPath = QStringLiteral("/api108/v2/schedule/today");
inline const QString kTvodPath = QStringLiteral("/api108/v2/schedule/tvod_list");
inline const QString kMyPath = QStringLiteral("/api108/v2/schedule/myschedule_list");
inline const QString kRecordPath = QStringLiteral("/api108/v2/schedule/record");

// The name fills both channel_name and alias, so a comparison against it holds whichever of the
// two is read.
inline ChannelPtr liveChannel(const QString& id, const QString& name = QStringLiteral("Pelma One"))
{
    return std::make_shared<Channel>(QJsonObject{{QStringLiteral("channel_id"), id},
                                                 {QStringLiteral("channel_name"), name},
                                                 {QStringLiteral("alias"), name},
                                                 {QStringLiteral("channel_type_id"), 2}});
}

// count entries of a channel named tag; the rows in onAir have isnow 1.
inline QJsonArray entryArray(int count, const QString& tag, const QList<int>& onAir = {})
{
    QJsonArray list;
    // Hours run from 6 to 23 and then start over: row 17 gets "23:00", row 18 "6:00" again. The
    // program_id leaves the tag out, so p3 exists for each channel.
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{QStringLiteral("schedule_id"), QStringLiteral("%1-%2").arg(tag).arg(i)},
                                {QStringLiteral("channel_id"), tag},
                                {QStringLiteral("program_id"), QStringLiteral("p%1").arg(i)},
                                {QStringLiteral("program_name"), QStringLiteral("%1 show %2").arg(tag).arg(i)},
                                {QStringLiteral("start_time_text"), QStringLiteral("%1:00").arg(6 + i % 18)},
                                {QStringLiteral("enable_record"), 1},
                                {QStringLiteral("enable_play"), 1},
                                {QStringLiteral("isnow"), onAir.contains(i) ? 1 : 0}});
    return list;
}

inline QByteArray scheduleAnswer(int count, const QString& tag, const QList<int>& onAir = {})
{
    return json({{QStringLiteral("rcode"), 1}, {QStringLiteral("schedule_list"), entryArray(count, tag, onAir)}});
}

// days catch-up days of a channel, each with three entries.
inline QByteArray tvodAnswer(int days, const QString& tag)
{
    QJsonArray list;
    // The day number goes into the tag: for "102", day 1 holds schedule ids "102d1-0" to "102d1-2"
    // under channel_id "102d1". That keeps ids distinct between days.
    for (int d = 0; d < days; ++d)
        list.append(QJsonObject{{QStringLiteral("tvod_date"), QStringLiteral("%1 day %2").arg(tag).arg(d)},
                                {QStringLiteral("schedule_list"), entryArray(3, QStringLiteral("%1d%2").arg(tag).arg(d))}});
    return json({{QStringLiteral("rcode"), 1}, {QStringLiteral("tvod_list"), list}});
}
