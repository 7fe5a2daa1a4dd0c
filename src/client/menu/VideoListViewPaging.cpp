// The product list's pages: the given items or the first page, then pages by the filter the
// server echoes, each request on a service of its own so only its own answer counts.
#include "client/menu/VideoListView.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/MenuPager.h"
#include "client/menu/MenuStripModel.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/RecordReader.h"
#include "foundation/services/ProductServices.h"

#include <QJsonArray>
#include <QListView>

using namespace Qt::StringLiterals;

namespace {

bool openGallery(const RecordList<Product>& items)
{
    const ProductPtr first = items.value(0);
    MainView* view = MainView::existing();
    if (!first || first->content_type.value() != "photo_gallery"_L1 || !view || !view->controller())
        return false;
    view->controller()->playGallery(0, items, first->product_id.value(), first->title.value(),
                                    first->description.value(), first->addparam.value(), false);
    return true;
}

} // namespace

void VideoListView::getProductList(const QVariantMap& fields)
{
    product.reset();
    productList->clearSelection();
    productList->setCurrentIndex({});
    showDetail(nullptr);
    noMore = false;
    // The galleries of an earlier list do not grow with this one.
    for (FollowedGallery& g : m_galleries)
        g = {std::weak_ptr<Channel>(), g.listening, false};
    // A new list supersedes any request still out: its answer is dropped.
    delete m_request;
    isRequestProcessing = false;
    // The filter of an earlier list never pages this one.
    ProductServices::getInstance()->filter = QVariantMap();
    m_params = fields;
    m_params.insert(u"page"_s, 0);
    m_params.insert(u"limit"_s, PAGE_LIMIT);
    const QVariant given = m_params.value(u"content_list"_s);
    m_params.remove(u"content_list"_s);
    if (given.isValid() && !given.isNull()) {
        productArray = given.value<RecordList<Product>>();
        m_totalItem = m_params.value(u"content_total"_s).toInt();
        if (!productArray.isEmpty())
            m_params.insert(u"page"_s, int(productArray.size()));
        if (openGallery(productArray))
            followGallery(false);
    } else {
        productArray.clear();
        m_totalItem = 0;
    }
    m_params.remove(u"content_total"_s);
    m_title = m_params.value(u"title"_s).toString();
    m_titleLabel->setText(m_title);
    m_model->setProducts(productArray);
    setMessage(QString());
    if (m_totalItem > 0 && m_totalItem == productArray.size()) {
        noMore = true;
        return;
    }
    request(m_params, true);
}

void VideoListView::loadMoreContent()
{
    if (noMore || m_loadMoreTimer.isActive() || isRequestProcessing)
        return;
    ProductServices* shared = ProductServices::getInstance();
    const QVariantMap filter = shared->filter.value();
    // The list's own query (its menu, its search key) under what the server echoed.
    QVariantMap query = m_params;
    if (filter.isEmpty()) {
        // No filter of this list came back: the next items after the list's first page.
        query.insert(u"page"_s, int(productArray.size()));
    } else {
        for (auto it = filter.cbegin(); it != filter.cend(); ++it)
            query.insert(it.key(), it.value());
        const int page = filter.contains(u"page"_s) ? filter.value(u"page"_s).toInt() : 0;
        const int limit = filter.contains(u"limit"_s) ? filter.value(u"limit"_s).toInt() : PAGE_LIMIT;
        query.insert(u"page"_s, page + limit);
    }
    request(query, false);
    m_loadMoreTimer.setInterval(MenuPager::throttleMs);
    m_loadMoreTimer.start();
}

void VideoListView::request(const QVariantMap& query, bool first)
{
    isRequestProcessing = true;
    auto* service = new ProductServices(this);
    m_request = service;
    service->addEventListener(
        ProductServices::PRODUCT_LIST_COMPLETED,
        [this, service, first](const Event& e) {
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            service->deleteLater();
            onAnswer(answer ? answer->response.toObject() : QJsonObject(), first);
        },
        this);
    service->addEventListener(
        ProductServices::HTTP_ERROR,
        [this, service](const Event&) {
            service->deleteLater();
            onFailure();
        },
        this);
    setMessage(LanguageManager::instance().getTranslation(u"pleasewait"_s));
    service->getProductList(query);
}

void VideoListView::onAnswer(const QJsonObject& answer, bool first)
{
    const QJsonArray items = answer.value("product_list"_L1).toArray();
    RecordList<Product> page;
    for (const QJsonValue& v : items)
        if (v.isObject())
            page.append(std::make_shared<Product>(v));
    const bool givenItems = !productArray.isEmpty() && first;
    productArray.append(page);
    m_model->setProducts(productArray);
    const QVariantMap filter = answer.value("filter"_L1).toObject().toVariantMap();
    ProductServices::getInstance()->filter = filter;
    const QJsonValue total = answer.value("filter"_L1).toObject().value("totalitem"_L1);
    if (!filter.isEmpty() && !(total.isString() && total.toString().isEmpty()) && !total.isUndefined())
        m_totalItem = RecordReader::toInt(total);
    // A list that holds its whole total asks no further page.
    if ((!first && page.isEmpty()) || (m_totalItem > 0 && m_totalItem <= productArray.size()))
        noMore = true;
    isRequestProcessing = false;
    setMessage(QString());
    if (first && !givenItems && openGallery(productArray))
        followGallery(false);
    else
        growGalleries();
    listUpdated();
}

void VideoListView::onFailure()
{
    isRequestProcessing = false;
    setMessage(u"Error Connection"_s);
}
