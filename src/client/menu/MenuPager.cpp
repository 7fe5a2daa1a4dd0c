/*
 * Pages one menu list: loadMore() asks for the entries after those the node already holds, and the
 * answer is built into records, filtered, and appended to the contentList of the node that was
 * asked for. The processing flag, the throttle and the end mark together decide whether the next
 * request may start. The hooks currentMenu, accepts and filter are read when an answer arrives,
 * and each may be left unset. Listeners of the node's contentList see the new entries first, then
 * answered() and changed() are emitted.
 */
#include "client/menu/MenuPager.h"

#include "foundation/event/HttpUtilEvent.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/RecordReader.h"
#include "foundation/services/ProductServices.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

MenuPager::MenuPager(Total rule, QObject* parent) : QObject(parent), m_rule(rule)
{
    // The timer repeats, so a tick during a request leaves it running: an answer at 4500 ms lets
    // the next request start at the 6000 ms tick.
    m_throttle.setInterval(throttleMs);
    connect(&m_throttle, &QTimer::timeout, this, [this] {
        if (!m_processing)
            m_throttle.stop();
    });
}

int MenuPager::entryCount(const MenuPtr& node)
{
    if (!node)
        return 0;
    const std::optional<QList<MenuEntry>> list = node->contentList.value();
    return list ? int(list->size()) : 0;
}

bool MenuPager::complete(const MenuPtr& node)
{
    // A null node counts as complete, so loadMore() sends nothing for it.
    return !node || entryCount(node) == node->content_total;
}

bool MenuPager::loadMore(const MenuPtr& node)
{
    if (!idle() || complete(node))
        return false;
    m_processing = true;
    message = LanguageManager::instance().getTranslation(u"pleasewait"_s);

    // One instance per request: no other list's answer of the same type reaches this one.
    auto* service = new ProductServices(this);
    service->addEventListener(
        ProductServices::PRODUCT_LIST_COMPLETED,
        [this, service, node](const Event& e) {
            // An event of another type is read as an empty answer, so the request still ends.
            // onAnswer() runs before finish(), so a slot of answered() that calls loadMore() is
            // refused.
            const auto* answer = dynamic_cast<const HttpUtilEvent*>(&e);
            onAnswer(answer ? answer->response.toObject() : QJsonObject(), node);
            finish(service);
        },
        this);
    service->addEventListener(
        ProductServices::HTTP_ERROR,
        [this, service](const Event&) {
            message = u"Error Connection"_s;
            finish(service);
            Q_EMIT failed();
            Q_EMIT changed();
        },
        this);
    FieldMap fields;
    fields.insert(u"menu_id"_s, node->menu_id.value().toString());
    fields.insert(u"menu_type"_s, node->menu_type.value().toString());
    // With 17 entries held and 3 hidden, the next offset is 20.
    fields.insert(u"limit"_s, PAGE_LIMIT);
    // Entries the roles took out are still on the server's side of the count.
    fields.insert(u"offset"_s, entryCount(node) + node->hiddenByRoles);
    service->getContentList(fields);
    m_throttle.setInterval(throttleMs);
    m_throttle.start();
    Q_EMIT requestStarted();
    Q_EMIT changed();
    return true;
}

void MenuPager::finish(ProductServices* service)
{
    m_processing = false;
    // This runs inside one of the service's own listeners, so the service is deleted later, not
    // here.
    service->removeAllListenersOf(this);
    service->deleteLater();
}

QList<MenuEntry> MenuPager::entriesOf(const QJsonObject& answer)
{
    QList<MenuEntry> entries;
    const auto add = [&entries](const QJsonArray& items) {
        for (const QJsonValue& v : items) {
            if (!v.isObject())
                continue;
            // The item's own menu_type picks the record, whichever array it came from.
            if (v.toObject().value("menu_type"_L1) == "menu"_L1) {
                if (MenuPtr m = RecordReader::build<Menu>(v))
                    entries.append(std::move(m));
            } else {
                entries.append(std::make_shared<Product>(v));
            }
        }
    };
    add(answer.value("menu_list"_L1).toArray());
    if (answer.contains("product_list"_L1))
        add(answer.value("product_list"_L1).toArray());
    return entries;
}

int MenuPager::totalOf(const QJsonObject& answer)
{
    // Summed in 64 bits, then clamped to 0 and the largest int: 7 menus and 5 products make 12, or
    // 7 without a product_list.
    qint64 total = RecordReader::toInt(answer.value("menu_total"_L1));
    if (answer.contains("product_list"_L1))
        total += RecordReader::toInt(answer.value("product_total"_L1));
    return int(qBound(qint64(0), total, qint64(std::numeric_limits<int>::max())));
}

QString MenuPager::idOf(const MenuEntry& entry)
{
    if (const auto* m = std::get_if<MenuPtr>(&entry))
        return *m ? (*m)->menu_id.value().toString() : QString();
    const ProductPtr& p = std::get<ProductPtr>(entry);
    return p ? p->menu_id.value().toString() : QString();
}

QString MenuPager::parentIdOf(const MenuEntry& entry)
{
    if (const auto* m = std::get_if<MenuPtr>(&entry))
        return *m ? (*m)->parent_menu_id.value().toString() : QString();
    const ProductPtr& p = std::get<ProductPtr>(entry);
    return p ? p->parent_menu_id.value().toString() : QString();
}

void MenuPager::onAnswer(const QJsonObject& answer, const MenuPtr& node)
{
    // A refusal is still announced, with 0 entries, so that a waiting view can end its progress
    // display.
    if (accepts && !accepts(answer, node)) {
        message.clear();
        Q_EMIT answered(node, 0);
        Q_EMIT changed();
        return;
    }
    QList<MenuEntry> entries = entriesOf(answer);
    if (filter)
        filter(entries, node);
    const int appended = int(entries.size());
    if (appended > 0) {
        // The list is copied, extended and assigned back, because the assignment is what runs the
        // notifiers. An empty page leaves contentList untouched.
        std::optional<QList<MenuEntry>> list = node->contentList.value();
        if (!list)
            list.emplace();
        list->append(entries);
        node->contentList = std::move(list);
    }
    int total = totalOf(answer);
    if (total == 0 && m_rule == Total::FallBackToMenu) {
        if (const MenuPtr current = currentMenu ? currentMenu() : node)
            total = current->content_total;
    }
    // Comparing with totalOf() again tells a reported total from a fallen-back one: a reported 25
    // with 3 hidden becomes 22, while a fallen-back 25 stays.
    if (node->hiddenByRoles > 0 && total > node->hiddenByRoles && totalOf(answer) == total)
        total -= node->hiddenByRoles; // the server still counts the entries the roles hide
    totalItem = total;
    // The end mark belongs to the list's current menu; a late page of another only lands.
    const MenuPtr current = currentMenu ? currentMenu() : node;
    if (current == node && total == entryCount(node))
        noMore = true;
    message.clear();
    Q_EMIT answered(node, appended);
    Q_EMIT changed();
}
