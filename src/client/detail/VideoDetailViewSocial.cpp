// Likes, comments and sharing of the content pane.
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/detail/VideoDetailView.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/services/Settings.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QJsonObject>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Looked up on each call and null while there is no main view, so callers must check it.
MainController* controller()
{
    MainView* view = MainView::existing();
    return view ? view->controller() : nullptr;
}

bool accepted(const QJsonValue& answer)
{
    // Compared as text with "1". A null answer turns into an empty object without an rcode, and so
    // counts as refused.
    return StringUtil::valueText(answer.toObject().value("rcode"_L1)) == "1"_L1;
}

QString messageOf(const QJsonValue& answer)
{
    return StringUtil::valueText(answer.toObject().value("message"_L1));
}

} // namespace

bool VideoDetailView::signedIn() const
{
    const CustomerPtr c = UserActivity::getInstance()->getCustomer();
    // A customer object alone is not enough: one with an empty id counts as signed out.
    return c && !c->customer_id.value().isEmpty();
}

// Gives each post a service of its own, so two quick likes both get their answers. The caller must
// start exactly one request on the returned service and not keep the pointer, because the service
// deletes itself after the answer or the HTTP error. As a child of the pane it also goes when the
// pane does.
ProductServices* VideoDetailView::postOnce(const QString& completion,
                                           std::function<void(const QJsonValue&)> onAnswer)
{
    auto* service = new ProductServices(this);
    service->addEventListener(
        completion,
        [service, onAnswer](const Event& e) {
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            // An event of another type is passed on as a null value, which accepted() reads as a
            // refusal.
            onAnswer(answer ? answer->response : QJsonValue());
            // Deferred, because the service is still delivering this event.
            service->deleteLater();
        },
        service);
    service->addEventListener(
        RequestingService::HTTP_ERROR,
        [this, service](const Event&) {
            reminder->notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
            service->deleteLater();
        },
        service);
    return service;
}

void VideoDetailView::submitLike()
{
    if (!signedIn()) {
        reminder->notice(DialogParts::tr(u"pleaselogin"_s), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    const ProductPtr p = product.value();
    if (!p)
        return;
    reminder->notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    // Every like counts, on the item it was sent for.
    postOnce(ProductServices::ADD_LIKE_COMPLETED,
             [this, p](const QJsonValue& answer) {
                 if (!accepted(answer)) {
                     // A refusal shows the server's own message and leaves the count alone.
                     reminder->notice(messageOf(answer), ReminderView::TIMEOUT_DEFAULT);
                     return;
                 }
                 reminder->notice(QString(), ReminderView::INDETERMINATE);
                 // Counted up here without loading the item again, so 7 becomes 8. The captured p
                 // gets the like even if the pane has moved on, and showCounts() then still prints
                 // the numbers of the item now shown.
                 p->countlike = p->countlike.value() + 1;
                 showCounts();
             })
        ->addLike({{u"product_id"_s, p->content_id.value().toString()}, {u"like"_s, 1}});
}

// Asks for the comments of the shown item and opens their page only when they arrive, so after a
// failure the user is still on the detail page.
void VideoDetailView::showCommentList()
{
    const ProductPtr p = product.value();
    if (!p)
        return;
    m_commentRequest
        .start<ProductServices>(
            ProductServices::COMMENT_LIST_COMPLETED,
            [this](ProductServices& s, const Event&) {
                // The answer lies in the request's own service. Copying it to the shared one
                // triggers showComments(), so the rows are filled before the page is switched.
                ProductServices::getInstance()->commentList = s.commentList.value();
                setCurrentState(commentState);
                reminder->notice(QString(), ReminderView::INDETERMINATE);
            },
            [this] {
                reminder->notice(DialogParts::tr(u"httprequesterror"_s),
                                 ReminderView::TIMEOUT_DEFAULT);
            })
        ->getCommentList({{u"product_id"_s, p->content_id.value().toString()}});
    // Empties the shared list for the time of waiting, so the comments of another item do not
    // linger.
    ProductServices::getInstance()->commentList = RecordList<Comment>();
    reminder->notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
}

void VideoDetailView::writeComment()
{
    if (!signedIn()) {
        reminder->notice(DialogParts::tr(u"pleaselogin"_s), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    // The callback ignores the text it is given and reads the field. Closing without commit, or
    // with an empty field, sends nothing.
    if (MainController* c = controller())
        c->openKeyboard(commentText, DialogParts::tr(u"submit"_s), [this](bool commit, const QString&) {
            if (commit && !commentText->text().isEmpty())
                addComment(commentText->text());
        });
}

void VideoDetailView::addComment(const QString& message)
{
    if (!signedIn()) {
        reminder->notice(DialogParts::tr(u"pleaselogin"_s), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    const ProductPtr p = product.value();
    // Trimming serves only this test: three spaces are turned away, while " hi " is sent with its
    // spaces.
    if (!p || StringUtil::trim(message).isEmpty())
        return;
    reminder->notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    postOnce(ProductServices::ADD_COMMENT_COMPLETED,
             [this, p, message](const QJsonValue& answer) {
                 if (!accepted(answer)) {
                     reminder->notice(messageOf(answer), ReminderView::TIMEOUT_DEFAULT);
                     return;
                 }
                 const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
                 // The new comment is built locally instead of loading the list again, with the
                 // placeholder id "-1" and a fixed text in place of a date.
                 auto mine = std::make_shared<Comment>(QJsonObject{
                     {u"comment_id"_s, u"-1"_s},
                     {u"comment_text"_s, message},
                     {u"customer_name"_s,
                      customer ? customer->display_name.value().toString() : QString()},
                     {u"created"_s, u"Just Now"_s}});
                 ProductServices* shared = ProductServices::getInstance();
                 // Put in front, so the new comment is on top. The assignment refreshes the rows
                 // through the notifier, but the count changes inside the product and needs the
                 // showCounts() call.
                 shared->commentList = RecordList<Comment>{mine} + shared->commentList.value();
                 p->countcomment = p->countcomment.value() + 1;
                 showCounts();
                 // The field is cleared only after acceptance, so a refused or failed comment can
                 // be sent again without retyping.
                 commentText->setText(QString());
                 reminder->notice(QString(), ReminderView::INDETERMINATE);
             })
        ->addComment({{u"product_id"_s, p->content_id.value().toString()},
                      {u"comment_text"_s, message}});
}

void VideoDetailView::fbShare()
{
    const ProductPtr p = product.value();
    MainController* c = controller();
    if (!p || !c)
        return;
    const AppsPtr apps = AppsServices::getInstance()->apps;
    // Joins the ids with slashes: content 12, menu 3 and type 1 give the configured page followed
    // by 12/3/1. No slash is added before the first id, so the page must bring its own.
    const QString link = (apps ? apps->fb_page.value().toString() : QString()) +
                         p->content_id.value().toString() + u'/' + p->menu_id.value().toString() +
                         u'/' + p->menu_type.value().toString();
    // The setting can replace the sharing page; the given address is the default.
    const QString page =
        Settings::instance().value(u"share/facebook_page"_s,
                                   u"https://www.facebook.com/sharer/share.php"_s);
    // Encoded as one address component: all but letters, digits and - _ . ! ~ * ' ( ).
    c->openWebView(u"Facebook Share"_s,
                   page + u"?u="_s + QString::fromLatin1(QUrl::toPercentEncoding(link, "!*'()")));
}

// The server supplies the address to open. The request belongs to m_twitter, so a second press
// replaces a pending one instead of opening two web views.
void VideoDetailView::twitterShare()
{
    const ProductPtr p = product.value();
    if (!p)
        return;
    reminder->notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    m_twitter
        .start<ProductServices>(
            ProductServices::TWITTER_SHARE_COMPLETED,
            [this](ProductServices&, const Event& e) {
                const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
                const QString url = answer ? StringUtil::valueText(answer->response.toObject().value(
                                                 "urlshare"_L1))
                                           : QString();
                // An answer without an address leaves nothing to open and is reported like a
                // failed request.
                if (url.isEmpty()) {
                    reminder->notice(DialogParts::tr(u"httprequesterror"_s),
                                     ReminderView::TIMEOUT_DEFAULT);
                    return;
                }
                reminder->notice(QString(), ReminderView::INDETERMINATE);
                if (MainController* c = controller())
                    c->openWebView(u"Twitter Share"_s, url);
            },
            [this] {
                reminder->notice(DialogParts::tr(u"httprequesterror"_s),
                                 ReminderView::TIMEOUT_DEFAULT);
            })
        ->getTwitterShare(p->content_id.value().toString());
}

void VideoDetailView::onBackButton()
{
    // The empty name selects the detail page. Only the page changes; the loaded comments and any
    // text still in the field stay.
    setCurrentState(QString());
}
