// Every operation the client sends, against a service that fails it in each way.
#include "StandinFixture.h"
#include "TestShard.h"
#include "TraceCapture.h"
#include "chat/config/APIService.h"
#include "chat/utils/HttpUtil.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/event/HTTPCustomEvents.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/model/Apps.h"
#include "foundation/model/Schedule.h"
#include "foundation/services/AdsServices.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ArmyServices.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/Config.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/services/ScheduleServices.h"
#include "foundation/services/Settings.h"
#include "foundation/services/SurveyServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/HttpUtil.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using namespace Qt::StringLiterals;

// The chat API's requests report through callbacks; this turns them into events so that
// they sweep like the rest.
class ChatProbe : public QObject, public EventDispatcher
{
public:
    using QObject::QObject;
    // All chat requests share this one event name; each probe sends a single request, so answers
    // cannot be mixed up.
    static inline const QString ANSWER = u"ChatAnswer"_s;

    void send(const QUrl& url, bool post, const FieldMap& fields)
    {
        chat::HttpRequest r{url, this,
                            [this](const QByteArray& body) {
                                // A body that cannot be read as JSON is passed on as {"rcode":0}
                                // under the same event. The sweep then sees a completed operation
                                // and can check that its rcode is not 1.
                                dispatchEvent(HttpUtilEvent(
                                    ANSWER, chat::HttpUtil::responseJSON(body)
                                                ? QJsonValue(*chat::HttpUtil::responseJSON(body))
                                                : QJsonValue(QJsonObject{{u"rcode"_s, 0}})));
                            },
                            [this](const HttpFailure&) {
                                // Uses the services' own error name, so the default failure in Op
                                // fits the chat rows too.
                                dispatchEvent(Event(RequestingService::HTTP_ERROR));
                            }};
        if (post)
            chat::HttpUtil::postHTTPRequest(r, fields);
        else
            chat::HttpUtil::sendHttpRequest(r, fields);
    }
};

// One row of the sweep. ops() fills it by position, so a new field belongs at the end; one put in
// the middle would shift the values of the rows that go beyond the completion.
struct Op
{
    // Key of m_ops and m_paths, so it must be unique. That is why operations found in two services
    // carry a prefix, such as product.saveReferenceCode and army.saveReferenceCode.
    QString name;
    // Sends the operation; returns what reports it. The owner is the waiting object.
    std::function<EventDispatcher*(QObject* owner)> send;
    // The event that ends a request that got an answer. It does not by itself mean success: a
    // broken answer may end in it too.
    QString completion;
    QString failure = RequestingService::HTTP_ERROR;
    // False for the shared edition service, whose waiting object lives for the whole run.
    bool owned = true;
    // Another event the operation answers with (a refusal of its own).
    QString refusal = QString();
    // A transport failure is only traced (the operation has no failure event).
    bool traceOnly = false;

    // The names to listen to. For most rows failure is HTTP_ERROR itself; without removing
    // duplicates two listeners would record one event twice, and the check for exactly one event
    // would fail.
    QStringList reports() const
    {
        QStringList t{completion, failure, RequestingService::HTTP_ERROR};
        if (!refusal.isEmpty())
            t << refusal;
        t.removeDuplicates();
        return t;
    }
};

// Makes a new service for each send, with the owner as its parent, so deleting the owner also
// deletes the service. S needs a constructor that takes a QObject parent, and must derive from
// EventDispatcher.
template <class S>
std::function<EventDispatcher*(QObject*)> on(std::function<void(S&)> call)
{
    return [call](QObject* owner) {
        auto* s = new S(owner);
        call(*s);
        return static_cast<EventDispatcher*>(s);
    };
}

// Ignores the owner, because the service is a singleton that outlives it. Rows using this must set
// owned to false, and their listeners must be tied to the owner to go away with it.
std::function<EventDispatcher*(QObject*)> onApps(std::function<void(AppsServices&)> call)
{
    return [call](QObject*) {
        call(*AppsServices::getInstance());
        return static_cast<EventDispatcher*>(AppsServices::getInstance());
    };
}

// The address is passed as a function and asked for at each send, not when the table is built, so
// it follows the chat settings in force at that moment. Every chat row sends the same single
// field.
std::function<EventDispatcher*(QObject*)> onChat(std::function<QUrl()> url, bool post)
{
    return [url, post](QObject* owner) {
        auto* p = new ChatProbe(owner);
        p->send(url(), post, {{u"user_email"_s, u"demo1@localhost"_s}});
        return static_cast<EventDispatcher*>(p);
    };
}

const FieldMap kProduct{{u"product_id"_s, u"c1"_s}};
const FieldMap kChannel{{u"channel_id"_s, u"ch1"_s}};
const FieldMap kCustomer{{u"customer_id"_s, u"7"_s}};

// The table that the whole sweep is made from. A new operation needs one row here, and sweep_data
// then combines it with the faults: seven test rows, or six if it is not owned. The table is built
// anew on each call.
QList<Op> ops()
{
    using P = ProductServices;
    using C = CustomerServices;
    // Several operations complete with this same name. They cannot be confused, since each send
    // has its own service object.
    const QString productDone = P::PRODUCT_LIST_COMPLETED;
    QList<Op> t{
        // The catalogue and the information channels.
        {u"getProductList"_s, on<P>([](P& s) { s.getProductList({{u"menu_id"_s, u"m1"_s}}); }), productDone},
        {u"getContentList"_s, on<P>([](P& s) { s.getContentList({{u"menu_id"_s, u"m7"_s}}); }), productDone},
        {u"getBoxOfficeList"_s, on<P>([](P& s) { s.getBoxOfficeList({}); }), P::BOX_OFFICE_LIST_COMPLETED},
        {u"getProductDetail"_s, on<P>([](P& s) { s.getProductDetail(kProduct); }), productDone},
        {u"addComment"_s, on<P>([](P& s) { s.addComment({{u"product_id"_s, u"c1"_s}, {u"comment"_s, u"hi"_s}}); }), P::ADD_COMMENT_COMPLETED},
        {u"getCommentList"_s, on<P>([](P& s) { s.getCommentList(kProduct); }), P::COMMENT_LIST_COMPLETED},
        {u"addLike"_s, on<P>([](P& s) { s.addLike(kProduct); }), P::ADD_LIKE_COMPLETED},
        {u"addFavorite"_s, on<P>([](P& s) { s.addFavorite(kProduct); }), P::ADD_FAV_COMPLETED},
        {u"removeFavorite"_s, on<P>([](P& s) { s.removeFavorite(kProduct); }), P::REMOVE_FAV_COMPLETED},
        {u"getFavoriteList"_s, on<P>([](P& s) { s.getFavoriteList(); }), P::FAV_LIST_COMPLETED},
        {u"getTirsaList"_s, on<P>([](P& s) { s.getTirsaList(); }), P::TIRSA_LIST_COMPLETED},
        {u"getAirportFIDS"_s, on<P>([](P& s) { s.getAirportFIDS(kChannel); }), P::AIRPORT_FIDS_COMPLETED},
        {u"getInfoPentingZPTC"_s, on<P>([](P& s) { s.getInfoPentingZPTC(kChannel); }), P::INFO_PENTING_COMPLETED},
        {u"getListLaporan"_s, on<P>([](P& s) { s.getListLaporan(kChannel); }), P::LIST_LAPORAN_COMPLETED},
        {u"getListLapor"_s, on<P>([](P& s) { s.getListLapor(); }), P::LIST_LAPORAN_COMPLETED},
        {u"getTableData"_s, on<P>([](P& s) { s.getTableData(kChannel); }), P::TABLE_DATA_COMPLETED},
        {u"getDataKartu"_s, on<P>([](P& s) { s.getDataKartu(kChannel); }), P::DATA_KARTU_COMPLETED},
        {u"getHTMLContent"_s, on<P>([](P& s) { s.getHTMLContent(kChannel); }), P::HTML_DATA_COMPLETED},
        {u"submitForm"_s, on<P>([](P& s) { s.submitForm({{u"name"_s, u"x"_s}}); }), P::FORM_SUBMIT_COMPLETED},
        {u"getGalleryList"_s, on<P>([](P& s) { s.getGalleryList(kChannel); }), P::GALLERY_LIST_COMPLETED},
        {u"getCustomNavigationList"_s, on<P>([](P& s) { s.getCustomNavigationList(kChannel); }), P::CUSTOM_NAVIGATION_COMPLETED},
        {u"getShareList"_s, on<P>([](P& s) { s.getShareList(); }), P::COMPLETED},
        {u"getAntrianList"_s, on<P>([](P& s) { s.getAntrianList(kChannel); }), P::COMPLETED},
        {u"product.saveReferenceCode"_s, on<P>([](P& s) { s.saveReferenceCode({{u"code"_s, u"AB"_s}}); }), P::SAVE_REFERENCE_CODE_COMPLETED},
        {u"product.submitRefererRegistration"_s, on<P>([](P& s) { s.submitRefererRegistration(kCustomer); }), P::REFERER_REGISTRATION_COMPLETED},
        {u"product.getReferenceStatistic"_s, on<P>([](P& s) { s.getReferenceStatistic(kCustomer); }), P::REFERENCE_STATISTIC_COMPLETED},
        {u"product.getReferenceIntroduction"_s, on<P>([](P& s) { s.getReferenceIntroduction({}); }), P::REFERENCE_INTRODUCTION_COMPLETED},
        // The referral programme.
        {u"army.saveReferenceCode"_s, on<ArmyServices>([](ArmyServices& s) { s.saveReferenceCode({{u"code"_s, u"AB"_s}}); }), u"HTTPSaveReferenceCodeCompleted"_s},
        {u"army.submitRefererRegistration"_s, on<ArmyServices>([](ArmyServices& s) { s.submitRefererRegistration(kCustomer); }), u"HTTPRefererRegistrationCompleted"_s},
        {u"army.getReferenceStatistic"_s, on<ArmyServices>([](ArmyServices& s) { s.getReferenceStatistic(kCustomer); }), u"HTTPReferenceStatisticCompleted"_s},
        {u"army.getReferenceIntroduction"_s, on<ArmyServices>([](ArmyServices& s) { s.getReferenceIntroduction(); }), u"HTTPReferenceIntroductionCompleted"_s},
        // The account and commerce.
        {u"login"_s, on<C>([](C& s) { s.login({{u"email"_s, u"a@b.c"_s}, {u"password"_s, u"pw-sweep"_s}}); }), u"HTTPLoginCompleted"_s},
        {u"getProfile"_s, on<C>([](C& s) { s.getProfile(kCustomer); }), u"HTTPProfileCompleted"_s},
        {u"changePassword"_s, on<C>([](C& s) { s.changePassword({{u"old_password"_s, u"a"_s}, {u"new_password"_s, u"b"_s}}); }), u"HTTPChangePasswordCompleted"_s},
        {u"signup"_s, on<C>([](C& s) { s.signup({{u"email"_s, u"a@b.c"_s}}); }), u"HTTPSignupCompleted"_s},
        {u"forgetPassword"_s, on<C>([](C& s) { s.forgetPassword({{u"email"_s, u"a@b.c"_s}}); }), u"HTTPForgetPasswordCompleted"_s},
        {u"updateProfile"_s, on<C>([](C& s) { s.updateProfile({{u"first_name"_s, u"Changed"_s}}); }), u"HTTPUpdateCompleted"_s},
        {u"getPaymentTypeList"_s, on<C>([](C& s) { s.getPaymentTypeList(); }), u"HTTPPaymentTypeListCompleted"_s},
        {u"buyPackage"_s, on<C>([](C& s) { s.buyPackage({{u"package_id"_s, u"p1"_s}}, 0); }), u"HTTPCompleted"_s},
        {u"subscription"_s, on<C>([](C& s) { s.subscription(kProduct); }), u"HTTPSubscriptionCompleted"_s},
        {u"subscribe"_s, on<C>([](C& s) { s.subscribe(kProduct); }), u"HTTPSubscribeCompleted"_s},
        {u"unsubscribe"_s, on<C>([](C& s) { s.unsubscribe(kProduct); }), u"HTTPUnsubscribeCompleted"_s},
        {u"getCustomerHistoryList"_s, on<C>([](C& s) { s.getCustomerHistoryList(); }), u"HTTPCustomerHistoryCompleted"_s},
        {u"getCustomerPromoCode"_s, on<C>([](C& s) { s.getCustomerPromoCode({{u"promo_code"_s, u"X"_s}}); }), u"HTTPCustomerPromoCodeCompleted"_s},
        {u"getCustomerPromoCodeList"_s, on<C>([](C& s) { s.getCustomerPromoCodeList(); }), u"HTTPCustomerPromoHistoryCompleted"_s},
        {u"getTransactionHistoryList"_s, on<C>([](C& s) { s.getTransactionHistoryList(); }), u"HTTPTransactionHistoryCompleted"_s},
        {u"getSummaryTransactionList"_s, on<C>([](C& s) { s.getSummaryTransactionList(); }), u"HTTPSummaryTransactionCompleted"_s},
        {u"getMyGroupList"_s, on<C>([](C& s) { s.getMyGroupList(); }), u"HTTPMyGroupListCompleted"_s},
        {u"getParentalList"_s, on<C>([](C& s) { s.getParentalList(); }), u"HTTPParentalListCompleted"_s},
        {u"saveParental"_s, on<C>([](C& s) { s.saveParental(u"2"_s); }), u"HTTPSaveParentalCompleted"_s},
        {u"getsSubscriptionList"_s, on<C>([](C& s) { s.getsSubscriptionList(); }), u"HTTPSubscribeListCompleted"_s, RequestingService::HTTP_ERROR, true, QString(), true},
        {u"savePaymentMethod"_s, on<C>([](C& s) { s.savePaymentMethod({{u"payment_id"_s, u"1"_s}}); }), u"HTTPCompleted"_s},
        {u"subscribeVorkPay"_s, on<C>([](C& s) { s.subscribeVorkPay(Config::SUBSCRIPTION_SERVER + u"provider/post"_s, {{u"msisdn"_s, u"0811"_s}}); }), u"HTTPSubscribeCompleted"_s, RequestingService::HTTP_ERROR, true, QString(), true},
        // Channels, the guide, the ads and the poll.
        {u"getChannelVodList"_s, on<ChannelServices>([](ChannelServices& s) { s.getChannelVodList(kChannel, u"1"_s, QString()); }), ChannelServices::COMPLETED},
        {u"getChannelVodCategoryList"_s, on<ChannelServices>([](ChannelServices& s) { s.getChannelVodCategoryList(kChannel); }), ChannelServices::COMPLETED},
        {u"getProgramContentList"_s, on<ChannelServices>([](ChannelServices& s) { s.getProgramContentList(u"p1"_s); }), ChannelServices::COMPLETED},
        {u"addChannelFavorite"_s, on<ChannelServices>([](ChannelServices& s) { s.addChannelFavorite({{u"channel_id"_s, u"ch1"_s}}, u"7"_s); }), HTTPCustomEvents::HTTP_SUCCESS, RequestingService::HTTP_ERROR, true, HTTPCustomEvents::HTTP_ERROR},
        {u"getScheduleList"_s, on<ScheduleServices>([](ScheduleServices& s) { s.getScheduleList(kChannel); }), ScheduleServices::SCHEDULE_LIST_COMPLETED},
        {u"getTVodList"_s, on<ScheduleServices>([](ScheduleServices& s) { s.getTVodList(kChannel); }), ScheduleServices::TVOD_LIST_COMPLETED},
        {u"getMyScheduleList"_s, on<ScheduleServices>([](ScheduleServices& s) { s.getMyScheduleList(kCustomer); }), ScheduleServices::MY_SCHEDULE_LIST_COMPLETED},
        {u"record"_s, on<ScheduleServices>([](ScheduleServices& s) { s.record(Schedule(QJsonValue(QJsonObject{{u"schedule_id"_s, u"s1"_s}})), u"7"_s); }), ScheduleServices::SCHEDULE_RECORD_COMPLETED},
        {u"getScheduleDetail"_s, on<ScheduleServices>([](ScheduleServices& s) { s.getScheduleDetail({{u"schedule_id"_s, u"s1"_s}}); }), ScheduleServices::SCHEDULE_DETAIL_COMPLETED},
        {u"getAdsList"_s, on<AdsServices>([](AdsServices& s) { s.getAdsList(kChannel); }), AdsServices::ADS_LIST_COMPLETED},
        {u"getSurveyList"_s, on<SurveyServices>([](SurveyServices& s) { s.getSurveyList(kChannel); }), SurveyServices::SURVEY_LIST_COMPLETED},
        {u"surveySave"_s, on<SurveyServices>([](SurveyServices& s) { s.surveySave({{u"survey_id"_s, u"1"_s}, {u"quest_number"_s, u"2"_s}}); }), SurveyServices::SURVEY_SAVE_COMPLETED},
        // The edition: authentication, the menu and its roles.
        {u"auth"_s, onApps([](AppsServices& s) { s.auth({}); }), AppsServices::HTTP_COMPLETED, AppsServices::HTTP_ERROR, false},
        {u"getAppsMenuList"_s, onApps([](AppsServices& s) { s.getAppsMenuList({}); }), AppsServices::HTTP_APPS_MENU_COMPLETED, AppsServices::HTTP_ERROR, false},
        {u"getNavigationRoles"_s, onApps([](AppsServices& s) { s.getNavigationRoles(); }), AppsServices::HTTP_APPS_NAVIGATION_ROLES_COMPLETED, AppsServices::HTTP_ERROR, false, AppsServices::HTTP_APPS_NAVIGATION_ROLES_FAILED},
        // The chat server's API.
        {u"chat.login"_s, onChat([] { return QUrl(APIService::PATH_USER_LOGIN()); }, true), ChatProbe::ANSWER},
        {u"chat.friendList"_s, onChat([] { return APIService::address(APIService::PATH_FRIEND_LIST(), {u"u1"_s, u"1"_s}); }, false), ChatProbe::ANSWER},
        {u"chat.friendAdd"_s, onChat([] { return QUrl(APIService::PATH_FRIEND_ADD()); }, true), ChatProbe::ANSWER},
        {u"chat.groupCreate"_s, onChat([] { return QUrl(APIService::PATH_GROUP_CREATE()); }, true), ChatProbe::ANSWER},
        {u"chat.changePassword"_s, onChat([] { return QUrl(APIService::PATH_USER_CHANGE_PASSWORD()); }, true), ChatProbe::ANSWER},
        {u"chat.userGroups"_s, onChat([] { return APIService::address(APIService::PATH_USER_GROUP_LIST(), {u"u1"_s}); }, false), ChatProbe::ANSWER},
        {u"chat.friendSearch"_s, onChat([] { return APIService::address(APIService::PATH_FRIEND_SEARCH(), {u"ana"_s}); }, false), ChatProbe::ANSWER},
        {u"chat.friendProfile"_s, onChat([] { return APIService::address(APIService::PATH_FRIEND_PROFILE(), {u"u2"_s}); }, false), ChatProbe::ANSWER},
        {u"chat.friendRemove"_s, onChat([] { return QUrl(APIService::PATH_FRIEND_REMOVE()); }, true), ChatProbe::ANSWER},
        {u"chat.friendReply"_s, onChat([] { return QUrl(APIService::PATH_FRIEND_REPLY_REQUEST()); }, true), ChatProbe::ANSWER},
        {u"chat.groupUpdate"_s, onChat([] { return QUrl(APIService::PATH_GROUP_UPDATE()); }, true), ChatProbe::ANSWER},
        {u"chat.groupLeave"_s, onChat([] { return QUrl(APIService::PATH_GROUP_LEAVE()); }, true), ChatProbe::ANSWER},
        {u"chat.groupMembers"_s, onChat([] { return APIService::address(APIService::PATH_GROUP_MEMBERS(), {u"g1"_s}); }, false), ChatProbe::ANSWER},
        {u"chat.groupInvite"_s, onChat([] { return QUrl(APIService::PATH_GROUP_INVITE_MEMBER()); }, true), ChatProbe::ANSWER},
        {u"chat.groupInviteReply"_s, onChat([] { return QUrl(APIService::PATH_GROUP_INVITE_REPLY()); }, true), ChatProbe::ANSWER},
        {u"chat.groupList"_s, onChat([] { return QUrl(APIService::PATH_GROUP_LIST()); }, false), ChatProbe::ANSWER},
        {u"chat.notifications"_s, onChat([] { return APIService::address(APIService::PATH_LIST_NOTIFICATION(), {u"u1"_s}); }, false), ChatProbe::ANSWER},
    };
    return t;
}

// Status500, Dropped, OverCap and Stalled are failures of the transport. NotJson and EmptyBody
// arrive as answers that cannot be used. LateAnswer is a normal answer whose waiting object is
// already gone. A new value needs a case in faultName and in both switches of sweep, and a place
// in the list in sweep_data.
enum class Fault
{
    Status500,
    Dropped,
    NotJson,
    OverCap,
    EmptyBody,
    LateAnswer,
    Stalled
};

// Gives the second half of a test row's name, as in "login: dropped".
const char* faultName(Fault f)
{
    switch (f) {
    case Fault::Status500: return "500";
    case Fault::Dropped: return "dropped";
    case Fault::NotJson: return "not json";
    case Fault::OverCap: return "over cap";
    case Fault::EmptyBody: return "empty";
    case Fault::LateAnswer: return "late";
    case Fault::Stalled: return "never answers";
    }
    return "";
}

// Set as the limit on answer size in the OverCap rows, where the body is 4 * 4096 = 16384 bytes,
// well past it.
constexpr qint64 kCap = 4096;
constexpr int kLateMs = 100;
// Must stay well below the 5000 ms that sweep waits for a report, or a stalled request would look
// like one that is never reported.
constexpr int kStallTimeoutMs = 300;

} // namespace

// Lets QTest store a Fault in a data column. It has to stand at global scope, which is why the
// unnamed namespace is closed above it.
Q_DECLARE_METATYPE(Fault)

class TestFaultSweep : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Filled once from ops(). The rows carry only the operation's name, and sweep finds the rest
    // here.
    QHash<QString, Op> m_ops;
    // Filled by pathOf, so the extra request that finds a path is sent once for each operation and
    // not for each fault.
    QHash<QString, QString> m_paths; // operation -> the path it reaches

    StandinServer& server() { return m_standin->server(); }

    // The stored state a failure must leave alone.
    static QByteArray storedState()
    {
        // Joins customer, menu text and menu date into one value, so a single comparison covers
        // all three. A missing customer reads "none", which differs from any stored one.
        UserActivity* ua = UserActivity::getInstance();
        const CustomerPtr c = ua->getCustomer();
        return (c ? QJsonDocument(c->toStored()).toJson(QJsonDocument::Compact) : "none") + '|' +
               ua->getMenuJsonString().toUtf8() + '|' + ua->getMenuGeneratedDate().toUtf8();
    }

    // The path an operation reaches, from one send against the fixtures.
    QString pathOf(const Op& op)
    {
        // Later rows of the same operation take the path from here and send nothing extra.
        if (m_paths.contains(op.name))
            return m_paths.value(op.name);
        // The first recorded request is taken as this operation's, so those of earlier rows must
        // be gone.
        server().clearRequests();
        // Lives until this method returns. An owned service and the listeners below go with it, so
        // the reference to answered is not used afterwards.
        QObject owner;
        // Listeners are added after the send. This relies on the answer coming later through the
        // event loop, which does not run between the two steps.
        EventDispatcher* source = op.send(&owner);
        // Its answer must not reach the row (the shared edition service outlives the owner).
        bool answered = false;
        for (const QString& type : op.reports())
            source->addEventListener(type, [&answered](const Event&) { answered = true; }, &owner);
        // An empty path is not cached; sweep reports it as an operation that does not reach the
        // server.
        if (!m_standin->waitForRequests(1))
            return {};
        const QString path = server().requests().first().path;
        // Waits for the answer so that it cannot arrive in the row itself. The result is not
        // checked: this wait is there to drain, not to test. Operations whose failures are only
        // traced are not waited for.
        if (!op.traceOnly)
            QTest::qWaitFor([&] { return answered; }, 2000);
        m_paths.insert(op.name, path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TraceCapture::install();
        m_standin = std::make_unique<StandinFixture>();
        Settings& s = Settings::instance();
        s.set(u"chat/server_domain"_s, m_standin->baseUrl());
        s.set(u"chat/basic_user"_s, u"kavro"_s);
        s.set(u"chat/basic_password"_s, m_standin->password());
        // Gives the shared service an edition record directly, so that no row depends on an
        // earlier auth.
        AppsServices::getInstance()->apps = std::make_shared<Apps>(QJsonObject{
            {u"apps_id"_s, u"com.quorvane.kavro.pelma"_s}, {u"mobile_id"_s, u"mob-1"_s}});
        for (const Op& op : ops())
            m_ops.insert(op.name, op);
    }

    // The last row may leave a limit behind. This puts in the same value that sweep uses for rows
    // without a limit.
    void cleanupTestCase()
    {
        Settings::instance().set(u"service/max_answer_bytes"_s, QString());
        Settings::instance().set(u"service/transfer_timeout_ms"_s, QString());
    }

    void sweep_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<Fault>("fault");
        for (const Op& op : ops()) {
            for (Fault f : {Fault::Status500, Fault::Dropped, Fault::NotJson, Fault::OverCap,
                            Fault::EmptyBody, Fault::LateAnswer, Fault::Stalled}) {
                // This fault deletes the waiting object during the request. The shared edition
                // service would live on, so the case does not apply to it.
                if (f == Fault::LateAnswer && !op.owned)
                    continue;
                // Asked once for each real row, after the skip, so combinations that do not exist
                // take no turn in the split between shards.
                if (TestShard::takes())
                    QTest::addRow("%s: %s", qPrintable(op.name), faultName(f)) << op.name << f;
            }
        }
    }

    void sweep()
    {
        QFETCH(QString, op);
        QFETCH(Fault, fault);
        // The reference stays valid through the row, since m_ops is not changed after
        // initTestCase.
        const Op& o = m_ops[op];
        const QString path = pathOf(o);
        QVERIFY2(!path.isEmpty(), "the operation reaches the server");
        // Lets the probe's own answer (if any) drain before the fault is set.
        QTest::qWait(0);
        // Also drops the request that pathOf may have sent to the same path; otherwise the count
        // at the end would be 2 instead of 1.
        m_standin->reset();

        UserActivity* ua = UserActivity::getInstance();
        // Stored only after the probe, because a good answer to it can itself change the store, as
        // a fetched menu does.
        auto stored = std::make_shared<Customer>(QJsonValue(QJsonObject{
            {u"customer_id"_s, u"7"_s}, {u"first_name"_s, u"Kept"_s}, {u"email"_s, u"k@e.x"_s}}));
        ua->saveCustomer(stored);
        ua->saveMenuJsonString(u"{\"menu_list\":[]}"_s);
        ua->saveMenuGeneratedDate(u"2026-01-02 03:04:05"_s);
        // Read back from the store and not built from the values above, so the later comparison
        // has the same form on both sides.
        const QByteArray before = storedState();

        // Starts from normal behaviour and changes one field, so each row shows the effect of one
        // fault only.
        StandinBehaviour b;
        switch (fault) {
        case Fault::Status500: b.status = 500; break;
        case Fault::Dropped: b.close = true; break;
        case Fault::NotJson: b.badBody = true; break;
        case Fault::OverCap: b.bodyBytes = kCap * 4; break;
        case Fault::EmptyBody: b.emptyBody = true; break;
        case Fault::LateAnswer: b.delayMs = kLateMs; break;
        case Fault::Stalled: b.stall = true; break;
        }
        server().setBehaviour(path, b);
        // Both limits are written in every row, not just where they are needed. Otherwise the 300
        // ms or 4096 bytes of one row would still apply in the next. They are set before the send
        // so that the request runs under them.
        Settings::instance().set(u"service/max_answer_bytes"_s,
                                 fault == Fault::OverCap ? QString::number(kCap) : QString());
        Settings::instance().set(u"service/transfer_timeout_ms"_s,
                                 fault == Fault::Stalled ? QString::number(kStallTimeoutMs) : QString());

        // Held by pointer so that the LateAnswer case can destroy it while the request is under
        // way.
        auto owner = std::make_unique<QObject>();
        EventDispatcher* source = o.send(owner.get());
        QStringList seen;
        QList<QJsonValue> answers;
        // All rows trace the same failure text, so a line from an earlier row would satisfy the
        // check below at once.
        TraceCapture::lines().clear();
        for (const QString& type : o.reports()) {
            // Tied to the owner, because these listeners hold references to local lists and the
            // shared edition service would keep them after the row has ended.
            source->addEventListener(
                type,
                [&seen, &answers](const Event& e) {
                    seen << e.type();
                    // The answer sits in a different member in each event class. A plain Event,
                    // such as the chat probe's error, carries none and adds only its name.
                    if (auto* h = dynamic_cast<const HttpUtilEvent*>(&e))
                        answers << h->response;
                    if (auto* c = dynamic_cast<const HTTPCustomEvents*>(&e))
                        answers << QJsonValue(c->user_info);
                },
                owner.get());
        }

        if (fault == Fault::LateAnswer) {
            // The waiting object goes before the answer comes: nobody hears it, nothing breaks.
            QVERIFY(m_standin->waitForRequests(1));
            // Done only after the request has reached the server; sooner, it might not have been
            // sent at all. For an owned operation this deletes the service too, so source must not
            // be used from here on.
            owner.reset();
            QTest::qWait(kLateMs + 60);
            // Still one request: losing the waiting object does not cause a resend.
            QCOMPARE(server().requestsTo(path).size(), 1);
            QCOMPARE(storedState(), before);
            // The checks below wait for an event, and here none may come.
            return;
        }

        // Unusable bodies are left out: there the transport worked, and even an operation that
        // only traces its failures has to send an event.
        const bool transport = fault == Fault::Status500 || fault == Fault::Dropped ||
                               fault == Fault::OverCap || fault == Fault::Stalled;
        // For such an operation the trace is the only sign of failure, so it is awaited in place
        // of an event, and the event list must stay empty.
        if (transport && o.traceOnly) {
            QVERIFY2(QTest::qWaitFor(
                         [] { return TraceCapture::contains(u"Http Request had an error"_s); }, 5000),
                     "the failure is traced");
            QTest::qWait(20);
            QVERIFY(seen.isEmpty());
        } else {
            QVERIFY2(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 5000),
                     "the failure is reported");
            // A resend's or a stray answer would come in now: it must reach nobody.
            QTest::qWait(20);
            // Exactly one event: a failure followed by a completion, or the same failure reported
            // twice, would leave callers handling one request two times.
            QCOMPARE(seen.size(), 1);
        }
        switch (fault) {
        case Fault::Status500:
        case Fault::Dropped:
        case Fault::OverCap:
        case Fault::Stalled:
            // In the traced case no event was recorded, so there is no first one to read.
            // Elsewhere it must be the transport failure and not the operation's own refusal,
            // which is kept for answers that did arrive.
            if (!o.traceOnly)
                QCOMPARE(seen.first(), o.failure);
            break;
        case Fault::NotJson:
        case Fault::EmptyBody:
            // Reported as a failure, or completed with an answer that is no success.
            if (seen.first() == o.completion) {
                // Both outcomes are allowed, but a completed one must not carry rcode 1. The chat
                // probe's {"rcode":0} passes, for example. An answer that is not an object has no
                // rcode to find, and QJsonValue gives an undefined value for it.
                for (const QJsonValue& a : answers)
                    QVERIFY2(CustomerServices::resultCode(a[u"rcode"_s]) != 1,
                             "a broken answer is not a success");
            }
            break;
        // Already returned above; listed so that the switch names every fault without a default,
        // which lets a compiler warn when a new one is missing.
        case Fault::LateAnswer:
            break;
        }

        const int sent = server().requestsTo(path).size();
        // The server records bare paths while deliveryFor takes a full address, so the two are
        // joined again.
        const QUrl url(m_standin->baseUrl() + path);
        // When a connection drops, the client cannot know whether the server acted on the request.
        // Only addresses marked MayResend may therefore show a second request; everything else
        // must show exactly one, so that a write is not carried out twice.
        if (fault == Fault::Dropped && HttpUtil::deliveryFor(url) == HttpUtil::Delivery::MayResend)
            QVERIFY2(sent == 1 || sent == 2, "a read is resent at most once by the network layer");
        else
            QCOMPARE(sent, 1);
        // Holds for the completed outcome too: an unusable answer to login or to the menu request
        // must not replace the kept customer or menu.
        QCOMPARE(storedState(), before);
        if (fault == Fault::Stalled) {
            // The stalled request is over: no reply is left waiting on the server.
            const auto open = [] {
                int n = 0;
                // QNetworkAccessManager is the parent of the replies it creates, so its children
                // show what is still open. Finished replies may stay there until they are deleted,
                // hence the test for isRunning.
                for (QNetworkReply* r : HttpUtil::getInstance()->network()->findChildren<QNetworkReply*>())
                    n += r->isRunning() ? 1 : 0;
                return n;
            };
            // Tried repeatedly, since the reply may end shortly after its failure was reported.
            QTRY_COMPARE(open(), 0);
        }
    }
};

QTEST_MAIN(TestFaultSweep)
#include "tst_FaultSweep.moc"
