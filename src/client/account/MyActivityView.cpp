/*
 * Lists the customer's viewing history and turns the buttons of a row into playback. The rows come
 * from the customerHistoryList of the shared CustomerServices instance: init() puts a fresh answer
 * there, a notifier then rebuilds the model, and the button handlers look the clicked row up in
 * that same list by its index. Model rows and history entries therefore have to match one to one
 * and in order. A play request goes out as a signal first and then, if a main view with a
 * controller exists, straight to that controller.
 */
#include "client/account/MyActivityView.h"

#include "client/account/ItemActivityRenderer.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString textOf(const QJsonObject& row, QStringView key)
{
    return StringUtil::valueText(row.value(key));
}

int typeOf(const QJsonObject& row)
{
    // The type is read through its text; text that is no whole number, the empty text included,
    // becomes 0.
    return textOf(row, u"channel_type_id").toInt();
}

bool isLive(int type)
{
    return type == ChannelServices::CHANNEL_LINEAR || type == ChannelServices::CHANNEL_LIVE ||
           type == ChannelServices::CHANNEL_MOTION_JPEG_TYPE_ID;
}

ChannelPtr channelOf(const QJsonObject& row, int type)
{
    // The channel gets just the two fields written here, its id as text and its type as a number;
    // other details of the row are not passed on.
    return std::make_shared<Channel>(QJsonValue(QJsonObject{
        {u"channel_id"_s, textOf(row, u"channel_id")}, {u"channel_type_id"_s, type}}));
}

ProgramPtr programOf(const QJsonObject& row)
{
    return std::make_shared<Program>(
        QJsonValue(QJsonObject{{u"program_id"_s, textOf(row, u"content_id")}}));
}

// On demand: the row's content as a programme of a channel of the on-demand type.
MyActivityView::Playable onDemand(const QJsonObject& row)
{
    // The row's own channel_type_id is not used: a recording from a live channel keeps its
    // channel_id but carries the on-demand type.
    return {channelOf(row, ChannelServices::CHANNEL_VOD_TYPE_ID), programOf(row)};
}

} // namespace

MyActivityView::MyActivityView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"activity"_s));
    m_model = new QStandardItemModel(this);
    videoFormatList = new QListView(this);
    videoFormatList->setObjectName(u"videoFormatList"_s);
    videoFormatList->setModel(m_model);
    auto* renderer = new ItemActivityRenderer(videoFormatList);
    videoFormatList->setItemDelegate(renderer);
    videoFormatList->setMouseTracking(true);
    videoFormatList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    videoFormatList->setFrameShape(QFrame::NoFrame);
    videoFormatList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    videoFormatList->setStyleSheet(u"QListView { background: transparent; }"_s);
    connect(renderer, &ItemActivityRenderer::playClicked, this, &MyActivityView::playRow);
    connect(renderer, &ItemActivityRenderer::pipClicked, this, &MyActivityView::playPipRow);
    connect(videoFormatList, &QListView::clicked, this, [this](const QModelIndex& i) {
        videoFormatList->scrollTo(i, QAbstractItemView::EnsureVisible);
    });
    reminder = new ReminderView(this);
    content()->addWidget(videoFormatList, 1);
    content()->addWidget(reminder);
    fillHeight();
    // The list follows the service's history whenever it is refilled.
    m_follow = CustomerServices::getInstance()->customerHistoryList.addNotifier(
        [this]() { showRows(); });
    // The notifier reports later changes only, so history that is already loaded has to be shown
    // by this first call. Keeping the notifier in m_follow ties the callback, which captures this,
    // to the lifetime of the view.
    showRows();
}

// Returns four entries in a fixed order, whatever the row lacks, because showRows() reads them by
// index 0 to 3.
QStringList MyActivityView::linesOf(const QJsonObject& row)
{
    // The channel type alone picks the title, so a recorded programme of a live channel is also
    // listed under the channel's alias.
    const QString title =
        textOf(row, isLive(typeOf(row)) ? u"channel_alias" : u"content_title");
    const double seconds = textOf(row, u"duration").toDouble();
    return {title, u"Resolution "_s + textOf(row, u"res_name"),
            u"Time "_s + textOf(row, u"start_date") + u" ["_s +
                StringUtil::convertToHHMMSS(seconds) + u"]"_s,
            u"Watch From "_s + textOf(row, u"mobile_id")};
}

MyActivityView::Playable MyActivityView::playOf(const QJsonObject& row)
{
    const int type = typeOf(row);
    if (!isLive(type))
        return onDemand(row);
    // A recorded programme of a live channel plays on demand.
    const QString schedule = textOf(row, u"schedule_type_id");
    // A missing schedule counts like "1": the live channel plays, with a null programme. With a
    // live type and schedule "2" the result is the on-demand channel type plus the programme from
    // content_id.
    if (!schedule.isEmpty() && schedule != u"1"_s)
        return onDemand(row);
    return {channelOf(row, type), nullptr};
}

// Unlike playOf(), this does not look at the schedule: a live-channel row with schedule "2" gives
// the channel itself here and on-demand content there.
MyActivityView::Playable MyActivityView::pipOf(const QJsonObject& row)
{
    const int type = typeOf(row);
    return isLive(type) ? Playable{channelOf(row, type), nullptr} : onDemand(row);
}

void MyActivityView::showRows()
{
    const QJsonArray rows = CustomerServices::getInstance()->customerHistoryList.value();
    m_model->clear();
    for (const QJsonValue& v : rows) {
        // An entry that is not an object still gets a blank row; skipping it would shift the later
        // rows against the indices rowAt() uses.
        auto* item = new QStandardItem;
        if (v.isObject()) {
            const QStringList lines = linesOf(v.toObject());
            item->setData(lines.at(0), ItemActivityRenderer::TitleRole);
            item->setData(lines.at(1), ItemActivityRenderer::ResolutionRole);
            item->setData(lines.at(2), ItemActivityRenderer::TimeRole);
            item->setData(lines.at(3), ItemActivityRenderer::DeviceRole);
        }
        m_model->appendRow(item);
    }
}

// An index outside the list and an entry that is not an object both come back as an empty object,
// which the button handlers take as nothing to play.
QJsonObject MyActivityView::rowAt(int row) const
{
    const QJsonArray rows = CustomerServices::getInstance()->customerHistoryList.value();
    return row >= 0 && row < rows.size() ? rows.at(row).toObject() : QJsonObject();
}

void MyActivityView::playRow(int row)
{
    const QJsonObject r = rowAt(row);
    if (r.isEmpty())
        return;
    const Playable p = playOf(r);
    Q_EMIT playRequested(p.channel, p.program);
    if (MainView* root = MainView::existing(); root && root->controller())
        root->controller()->play(p.channel, p.program, 0, 0);
}

void MyActivityView::playPipRow(int row)
{
    const QJsonObject r = rowAt(row);
    if (r.isEmpty())
        return;
    const Playable p = pipOf(r);
    Q_EMIT playPipRequested(p.channel, p.program);
    if (MainView* root = MainView::existing(); root && root->controller())
        root->controller()->playPip(p.channel, p.program, 0, 0);
}

void MyActivityView::notice(const QString& text, int timeOut)
{
    // The timeout goes first, so the new text is never set under the timeout of the previous
    // notice.
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

void MyActivityView::init()
{
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    if (!customer) {
        notice(DialogParts::tr(u"pleaselogin"_s), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    auto* service = m_request.start<CustomerServices>(
        u"HTTPCustomerHistoryCompleted"_s,
        [this](CustomerServices& s, const Event&) {
            // The answer sits in the service object of this request; copying it to the shared
            // instance is what triggers showRows() through m_follow.
            CustomerServices::getInstance()->customerHistoryList = s.customerHistoryList.value();
            notice(QString(), ReminderView::INDETERMINATE);
        },
        [this]() {
            // The shared list is left alone on failure, so the earlier rows stay on screen.
            notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
        });
    // Sent last, once the handlers for success and failure are in place.
    service->getCustomerHistoryList({{u"customer_id"_s, customer->customer_id.value().toString()}});
}
