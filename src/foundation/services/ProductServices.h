#pragma once

#include "foundation/model/Comment.h"
#include "foundation/model/Product.h"
#include "foundation/model/RecordList.h"
#include "foundation/services/RequestingService.h"

#include <QProperty>
#include <QVariantMap>

// The catalogue and the information services: product lists, menu children, details,
// comments, likes, favourites, share targets, galleries, the information channels'
// requests and the referral twins. Screens that must not take another screen's answers of
// the same type make an instance of their own.
class ProductServices : public RequestingService
{
    Q_OBJECT
public:
    static ProductServices* getInstance();
    explicit ProductServices(QObject* parent = nullptr) : RequestingService(parent) {}

    // Completion types.
    static inline const QString PRODUCT_LIST_COMPLETED = QStringLiteral("HTTPProductListCompleted");
    static inline const QString BOX_OFFICE_LIST_COMPLETED =
        QStringLiteral("HTTPBoxOfficeListCompleted");
    static inline const QString ADD_COMMENT_COMPLETED = QStringLiteral("HTTPAddCommentCompleted");
    static inline const QString COMMENT_LIST_COMPLETED = QStringLiteral("HTTPCommentListCompleted");
    static inline const QString ADD_LIKE_COMPLETED = QStringLiteral("HTTPAddLikeCompleted");
    static inline const QString ADD_FAV_COMPLETED = QStringLiteral("HTTPAddFavCompleted");
    static inline const QString REMOVE_FAV_COMPLETED = QStringLiteral("HTTPRemoveFavCompleted");
    static inline const QString FAV_LIST_COMPLETED = QStringLiteral("HTTPFavListCompleted");
    static inline const QString TIRSA_LIST_COMPLETED = QStringLiteral("HTTPTirsaListCompleted");
    static inline const QString AIRPORT_FIDS_COMPLETED = QStringLiteral("HTTPAirportFIDSCompleted");
    static inline const QString INFO_PENTING_COMPLETED =
        QStringLiteral("HTTPInfoPentingZPTCCompleted");
    static inline const QString LIST_LAPORAN_COMPLETED = QStringLiteral("HTTPListLaporanCompleted");
    static inline const QString TABLE_DATA_COMPLETED = QStringLiteral("HTTPTableDataCompleted");
    static inline const QString DATA_KARTU_COMPLETED = QStringLiteral("HTTPDataKartuCompleted");
    static inline const QString HTML_DATA_COMPLETED = QStringLiteral("HTTPHTMLDataCompleted");
    static inline const QString FORM_SUBMIT_COMPLETED = QStringLiteral("HTTPFormSubmitCompleted");
    static inline const QString CUSTOM_NAVIGATION_COMPLETED =
        QStringLiteral("HTTPCustomNavigationCompleted");
    static inline const QString GALLERY_LIST_COMPLETED = QStringLiteral("HTTPGalleryListCompleted");
    static inline const QString COMPLETED = QStringLiteral("HTTPCompleted");
    static inline const QString TWITTER_SHARE_COMPLETED =
        QStringLiteral("HTTPTwitterShareCompleted");
    static inline const QString SAVE_REFERENCE_CODE_COMPLETED =
        QStringLiteral("HTTPSaveReferenceCodeCompleted");
    static inline const QString REFERER_REGISTRATION_COMPLETED =
        QStringLiteral("HTTPRefererRegistrationCompleted");
    static inline const QString REFERENCE_STATISTIC_COMPLETED =
        QStringLiteral("HTTPReferenceStatisticCompleted");
    static inline const QString REFERENCE_INTRODUCTION_COMPLETED =
        QStringLiteral("HTTPReferenceIntroductionCompleted");

    // The product of the last detail answer; none until the first.
    QProperty<ProductPtr> product;
    // Paging filter of the product-list screen (page, limit, totalitem); no operation sets it.
    QProperty<QVariantMap> filter;
    // No operation fills it.
    QProperty<RecordList<Product>> productList;
    // Comments of the product asked for last.
    QProperty<RecordList<Comment>> commentList;
    // The customer's favourites of the last favourites answer.
    QProperty<RecordList<Product>> favList;

    void getProductList(const FieldMap& params);
    void getContentList(const FieldMap& params);
    void getBoxOfficeList(const FieldMap& params);
    void getProductDetail(const FieldMap& params);
    void addComment(const FieldMap& params);
    void getCommentList(const FieldMap& params);
    void addLike(const FieldMap& params);
    void addFavorite(const FieldMap& params);
    void removeFavorite(const FieldMap& params);
    void getFavoriteList(const FieldMap& params = {});
    void getTirsaList(const FieldMap& params = {});
    void getAirportFIDS(const FieldMap& params);
    void getInfoPentingZPTC(const FieldMap& params);
    void getListLaporan(const FieldMap& params);
    void getListLapor(const FieldMap& params = {});
    void getTableData(const FieldMap& params);
    void getDataKartu(const FieldMap& params);
    void getHTMLContent(const FieldMap& params);
    // The form's own submit address when it is longer than 8 characters, else the default.
    void submitForm(const FieldMap& params, const QString& url = QString());
    // The item's link when it is longer than 8 characters, else the default.
    void getGalleryList(const FieldMap& params, const QString& url = QString());
    void getCustomNavigationList(const FieldMap& params);
    void getShareList();
    // The Twitter share page of an item; completes with the decoded answer ("urlshare").
    void getTwitterShare(const QString& contentId);
    void getAntrianList(const FieldMap& params);

    void saveReferenceCode(const FieldMap& params);
    void submitRefererRegistration(const FieldMap& params);
    void getReferenceStatistic(const FieldMap& params);
    void getReferenceIntroduction(const FieldMap& params);

private:
    // An operation whose completion carries the decoded answer.
    // fromData: the address came in data and gets the envelope only when trusted.
    void answered(const QUrl& url, const FieldMap& params, const QString& processing,
                  const QString& completion, const QString& traceName = QString(),
                  bool fromData = false);
    static QUrl base(const QString& path);
    static QUrl service(const QString& path);
    static QUrl addressOr(const QString& url, const QString& path);
};
