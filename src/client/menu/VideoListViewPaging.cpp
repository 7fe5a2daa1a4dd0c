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

void openGallery(const RecordList<Product>& items)
{
    const ProductPtr first = items.value(0);
    MainView* view = MainView::existing();
    if (!first || first->content_type.value() != "photo_gallery"_L1 || !view || !view->controller())
        return;
    view->controller()->playGallery(0, items, first->product_id.value(), first->title.value(),
                                    first->description.value(), first->addparam.value(), false);
}

} // namespace

void VideoListView::getProductList(const QVariantMap& fields)
{
    product.reset();
    productList->clearSelection();
    productList->setCurrentIndex({});
    showDetail(nullptr);
    noMore = false;
    // A new list supersedes any request still out: its answer is dropped.
    delete m_request;
    isRequestProcessing = false;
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
        openGallery(productArray);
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
    QVariantMap query = shared->filter.value();
    if (query.isEmpty()) {
        // No filter of this list came back: the next items after the list's first page.
        query = m_params;
        query.insert(u"page"_s, int(productArray.size()));
    } else {
        const int page = query.contains(u"page"_s) ? query.value(u"page"_s).toInt() : 0;
        const int limit = query.contains(u"limit"_s) ? query.value(u"limit"_s).toInt() : PAGE_LIMIT;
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
    if (!first && (page.isEmpty() || m_totalItem == productArray.size()))
        noMore = true;
    isRequestProcessing = false;
    setMessage(QString());
    if (first && !givenItems)
        openGallery(productArray);
    listUpdated();
}

void VideoListView::onFailure()
{
    isRequestProcessing = false;
    setMessage(u"Error Connection"_s);
}
