/*
 * Posts the catalogue, comment, favourite, referral and service requests and reports their answers
 * as events. Most methods only choose an address and event names and hand them to answered, which
 * leaves the answer to the handler built by carrying. Product detail, comments and favourites
 * decode the answer themselves and fill a field before the completion event, so a listener can
 * read the field at once. Several requests share a completion event, so on one instance the event
 * name alone does not always tell which request was answered.
 */
#include "foundation/services/ProductServices.h"

#include "foundation/services/AppsServices.h"
#include "foundation/services/ArmyServices.h"
#include "foundation/services/Config.h"

#include <QJsonArray>
#include <QJsonObject>

// Created on the first call and kept for the run. Callers sharing this instance hear the
// completions of each other's requests.
ProductServices* ProductServices::getInstance()
{
    static ProductServices* instance = new ProductServices;
    return instance;
}

QUrl ProductServices::base(const QString& path)
{
    return QUrl(Config::BASE_PATH + path);
}

QUrl ProductServices::service(const QString& path)
{
    return QUrl(Config::SERVICE_PATH + path);
}

// Only the length is tested: an empty or 8 character url falls back to the service path, a 9
// character one is used as given.
QUrl ProductServices::addressOr(const QString& url, const QString& path)
{
    return url.size() > 8 ? QUrl(url) : service(path);
}

// Common route of the requests that keep nothing here. fromData picks postToAddress, for methods
// whose url can come from the caller; it stays set even when addressOr fell back to the built-in
// path. The processing event follows the post within the same call, and an empty name means none
// is sent.
void ProductServices::answered(const QUrl& url, const FieldMap& params, const QString& processing,
                               const QString& completion, const QString& traceName, bool fromData)
{
    if (fromData)
        postToAddress(url, params, carrying(completion, traceName));
    else
        post(url, params, carrying(completion, traceName));
    if (!processing.isEmpty())
        dispatchPlain(processing);
}

void ProductServices::getProductList(const FieldMap& params)
{
    answered(base(QStringLiteral("product/product_list")), params, HTTP_PROCESSING,
             PRODUCT_LIST_COMPLETED);
}

// Completes with the same event as getProductList and getProductDetail, but sends no processing
// event.
void ProductServices::getContentList(const FieldMap& params)
{
    answered(base(QStringLiteral("menu/navigation_list")), params, QString(),
             PRODUCT_LIST_COMPLETED, QStringLiteral("getContentList"));
}

void ProductServices::getBoxOfficeList(const FieldMap& params)
{
    answered(base(QStringLiteral("product/product_popular")), params, HTTP_PROCESSING,
             BOX_OFFICE_LIST_COMPLETED);
}

void ProductServices::getProductDetail(const FieldMap& params)
{
    post(base(QStringLiteral("product/product_detail")), params, [this](const QByteArray& body) {
        traceAnswer(body);
        // Each answer makes a new Product, set before the event because the plain event does not
        // carry it. The answer is not checked here, so a refusal also replaces the previous
        // product.
        product = std::make_shared<Product>(HttpUtil::responseJSON(body));
        dispatchPlain(PRODUCT_LIST_COMPLETED);
    });
    dispatchPlain(HTTP_PROCESSING);
}

// Leaves commentList as it is; a screen that wants to show the new comment has to call
// getCommentList again.
void ProductServices::addComment(const FieldMap& params)
{
    answered(base(QStringLiteral("product/comment_save")), params,
             QStringLiteral("HTTPAddCommentProcessing"), ADD_COMMENT_COMPLETED);
}

void ProductServices::getCommentList(const FieldMap& params)
{
    post(base(QStringLiteral("product/comment_list")), params, [this](const QByteArray& body) {
        traceAnswer(body);
        // An answer that is no object, or has no comment_list array, gives an empty list here, and
        // the completion event is still sent.
        const QJsonArray list =
            HttpUtil::responseJSON(body).toObject().value(QLatin1String("comment_list")).toArray();
        // Appended: two requests in flight leave both answers' comments, in answer order.
        RecordList<Comment> comments = commentList.value();
        for (const QJsonValue& v : list)
            comments.append(std::make_shared<Comment>(v));
        // Assigned once, after the loop, so the property goes straight from the old list to the
        // full new one. If two calls are made before their answers of 3 and 2 comments arrive, the
        // completion event finds 3 comments, then 5.
        commentList = comments;
        dispatchPlain(COMMENT_LIST_COMPLETED);
    });
    dispatchPlain(QStringLiteral("HTTPCommentListProcessing"));
    // Cleared for the new request, so old comments do not mix with its answer. Standing after the
    // post, this relies on the answer arriving after the method has returned.
    commentList = RecordList<Comment>();
}

// The id travels in the path and no fields are posted: an id of 12/3 is sent as 12%2F3, so its
// slash does not split the path. No processing event is sent.
void ProductServices::getTwitterShare(const QString& contentId)
{
    // The id is one path segment, whatever it holds.
    answered(base(QStringLiteral("socialmedia/twitter_share/") +
                  QString::fromLatin1(QUrl::toPercentEncoding(contentId))),
             {}, QString(), TWITTER_SHARE_COMPLETED);
}

void ProductServices::addLike(const FieldMap& params)
{
    answered(base(QStringLiteral("product/like_save")), params,
             QStringLiteral("HTTPAddLikeProcessing"), ADD_LIKE_COMPLETED);
}

void ProductServices::addFavorite(const FieldMap& params)
{
    // The completion carries the answer, so a caller can tell a refusal (rcode) apart.
    answered(base(QStringLiteral("product/fav_save")), params,
             QStringLiteral("HTTPAddFavProcessing"), ADD_FAV_COMPLETED);
}

// Like addFavorite, this does not touch favList; the stored list changes only when getFavoriteList
// is answered.
void ProductServices::removeFavorite(const FieldMap& params)
{
    answered(base(QStringLiteral("product/fav_remove")), params,
             QStringLiteral("HTTPRemoveFavProcessing"), REMOVE_FAV_COMPLETED);
}

void ProductServices::getFavoriteList(const FieldMap& params)
{
    post(base(QStringLiteral("product/fav_list")), params, [this](const QByteArray& body) {
        traceAnswer(body);
        const QJsonArray list =
            HttpUtil::responseJSON(body).toObject().value(QLatin1String("fav_list")).toArray();
        // Built from empty, unlike the comments: the latest answer replaces the list, and one
        // without a fav_list array empties it. Until then the old favourites stay readable.
        RecordList<Product> favourites;
        for (const QJsonValue& v : list)
            favourites.append(std::make_shared<Product>(v));
        favList = favourites;
        dispatchPlain(FAV_LIST_COMPLETED);
    });
    dispatchPlain(QStringLiteral("HTTPFavListProcessing"));
}

void ProductServices::getTirsaList(const FieldMap& params)
{
    answered(base(QStringLiteral("product/tirsa_list")), params, HTTP_PROCESSING,
             TIRSA_LIST_COMPLETED);
}

void ProductServices::getAirportFIDS(const FieldMap& params)
{
    answered(service(QStringLiteral("services/fids")), params, HTTP_PROCESSING,
             AIRPORT_FIDS_COMPLETED);
}

void ProductServices::getInfoPentingZPTC(const FieldMap& params)
{
    answered(service(QStringLiteral("services/infopenting_zptc")), params, HTTP_PROCESSING,
             INFO_PENTING_COMPLETED);
}

void ProductServices::getListLaporan(const FieldMap& params)
{
    answered(service(QStringLiteral("services/get_listlaporan")), params, HTTP_PROCESSING,
             LIST_LAPORAN_COMPLETED);
}

// Shares its completion event with getListLaporan, though it asks a different address.
void ProductServices::getListLapor(const FieldMap& params)
{
    answered(service(QStringLiteral("aduan/customer_list")), params, HTTP_PROCESSING,
             LIST_LAPORAN_COMPLETED);
}

void ProductServices::getTableData(const FieldMap& params)
{
    answered(service(QStringLiteral("services/get_listdata")), params, HTTP_PROCESSING,
             TABLE_DATA_COMPLETED, QStringLiteral("getTableData"));
}

void ProductServices::getDataKartu(const FieldMap& params)
{
    answered(service(QStringLiteral("services/get_datakartu")), params, HTTP_PROCESSING,
             DATA_KARTU_COMPLETED);
}

// The event's value is a JSON string holding the whole body, not an object, so listeners read it
// as text. Bytes that are not valid UTF-8 become replacement characters.
void ProductServices::getHTMLContent(const FieldMap& params)
{
    post(service(QStringLiteral("services/tabel_cobahtml")), params,
         [this](const QByteArray& body) {
             traceAnswer(body);
             // Passed on as text, undecoded.
             dispatchEvent(HttpUtilEvent(HTML_DATA_COMPLETED, QJsonValue(QString::fromUtf8(body))));
         });
    dispatchPlain(HTTP_PROCESSING);
}

// The empty trace name is there only to reach the last argument, which sends the form through
// postToAddress.
void ProductServices::submitForm(const FieldMap& params, const QString& url)
{
    answered(addressOr(url, QStringLiteral("services/form_submit")), params, HTTP_PROCESSING,
             FORM_SUBMIT_COMPLETED, QString(), true);
}

void ProductServices::getGalleryList(const FieldMap& params, const QString& url)
{
    answered(addressOr(url, QStringLiteral("services/gallery_list")), params, HTTP_PROCESSING,
             GALLERY_LIST_COMPLETED, QStringLiteral("getGalleryList"), true);
}

void ProductServices::getCustomNavigationList(const FieldMap& params)
{
    answered(service(QStringLiteral("services/custom_tabnavigation")), params, HTTP_PROCESSING,
             CUSTOM_NAVIGATION_COMPLETED);
}

void ProductServices::getShareList()
{
    answered(service(QStringLiteral("services/share_list")), FieldMap(), HTTP_PROCESSING, COMPLETED,
             QStringLiteral("getShareList"));
}

// Completes with the same event as getShareList; the two differ in path and trace name.
void ProductServices::getAntrianList(const FieldMap& params)
{
    answered(service(QStringLiteral("feature/list_wahana")), params, HTTP_PROCESSING, COMPLETED,
             QStringLiteral("getAntrianList"));
}

void ProductServices::saveReferenceCode(const FieldMap& params)
{
    // A copy, since two fields are set on top of the caller's.
    FieldMap fields = params;
    const QString code = fields.value(QStringLiteral("referral_number")).toString();
    // Written back as the very string passed to requestSignature below, so the code sent and the
    // code signed are the same.
    fields.insert(QStringLiteral("referral_number"), code);
    const AppsPtr apps = AppsServices::getInstance()->apps;
    // The signature is taken over the app id, the mobile id and the code. Before apps is set, both
    // ids go in as empty strings and the request is still sent.
    fields.insert(QStringLiteral("encryption_key"),
                  ArmyServices::requestSignature(apps ? apps->apps_id.toString() : QString(),
                                                 apps ? apps->mobile_id.toString() : QString(),
                                                 code));
    answered(base(QStringLiteral("referral/save_reference_code")), fields, HTTP_PROCESSING,
             SAVE_REFERENCE_CODE_COMPLETED);
}

// Sends the caller's fields as they are; unlike saveReferenceCode, it adds no signature.
void ProductServices::submitRefererRegistration(const FieldMap& params)
{
    answered(base(QStringLiteral("referral/register_referer_user")), params, HTTP_PROCESSING,
             REFERER_REGISTRATION_COMPLETED);
}

void ProductServices::getReferenceStatistic(const FieldMap& params)
{
    answered(base(QStringLiteral("referral/reference_history")), params, HTTP_PROCESSING,
             REFERENCE_STATISTIC_COMPLETED);
}

void ProductServices::getReferenceIntroduction(const FieldMap& params)
{
    answered(base(QStringLiteral("referral/introduction")), params, HTTP_PROCESSING,
             REFERENCE_INTRODUCTION_COMPLETED);
}
