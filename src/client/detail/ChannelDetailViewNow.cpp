// Following the player: the entry on air marked within the list, or the pane reloaded.
#include "client/core/MainView.h"
#include "client/detail/ChannelDetailView.h"
#include "client/detail/PlayingDetailView.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

using namespace Qt::StringLiterals;

void ChannelDetailView::onScheduleNowUpdated()
{
    MainView* view = MainView::existing();
    if (!view || !view->playingDetailView || !view->playingDetailView->isVisible())
        return;
    UserActivity* ua = UserActivity::getInstance();
    const SchedulePtr stored = ua->getScheduleNow();
    // An equal schedule_id means that only the entry on air has moved within the same programme,
    // so the list at hand is marked again without a request. A different id, or no schedule on
    // either side, loads the pane anew.
    if (!schedule || !stored || schedule->schedule_id.value() != stored->schedule_id.value()) {
        getChannelDetail(ua->getLastViewed(), stored);
        return;
    }
    const QString contentId = stored->content_id.value().toString();
    const auto textOr = [](const QJsonObject& entry, QLatin1String key) {
        return entry.contains(key) ? StringUtil::valueText(entry.value(key)) : u" - "_s;
    };
    QList<QJsonObject> marked;
    for (QJsonObject entry : playList) {
        // The key must be present, so an entry without a content_id never counts as on air, even
        // when contentId is empty.
        const bool now = entry.contains("content_id"_L1) &&
                         StringUtil::valueText(entry.value("content_id"_L1)) == contentId;
        // Written for both outcomes, so the previous entry loses its mark. If no entry matches,
        // the now-playing texts keep their old values.
        entry.insert("isnow"_L1, now ? 1 : 0);
        if (now) {
            titleNowPlaying = textOr(entry, "title"_L1);
            descNowPlaying = textOr(entry, "description"_L1);
        }
        marked.append(entry);
    }
    playList = marked;
    showTexts();
    showPlayList();
}
