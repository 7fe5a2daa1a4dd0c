#pragma once

#include "foundation/model/Menu.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class ProductServices;

// The paging of one menu list: the next ten entries of a node on a service instance of its
// own, a 2000 ms throttle that runs from each request until its first tick with no request
// outstanding, and the answer appended to the node the request was sent for.
class MenuPager : public QObject
{
    Q_OBJECT
public:
    static constexpr int PAGE_LIMIT = 10;
    // The throttle period; tests shorten it.
    static inline int throttleMs = 2000;

    // How the answer's total is read.
    enum class Total
    {
        // The reported total, as it stands.
        Reported,
        // A total of 0 falls back to the content_total of the list's current menu.
        FallBackToMenu
    };

    explicit MenuPager(Total rule = Total::Reported, QObject* parent = nullptr);

    // Whether a request may start now (no end mark, no throttle, nothing outstanding).
    bool idle() const { return !noMore && !m_throttle.isActive() && !m_processing; }
    // Sends the next page of node when idle and the node has more; true when sent.
    bool loadMore(const MenuPtr& node);
    // The end test of a node: its entries number its content_total.
    static bool complete(const MenuPtr& node);
    static int entryCount(const MenuPtr& node);
    // Builds the records of one answer: menu_list items, then product_list items.
    static QList<MenuEntry> entriesOf(const QJsonObject& answer);
    // menu_total plus product_total (the latter only with a product_list).
    static int totalOf(const QJsonObject& answer);
    // The entry's menu_id and parent_menu_id as texts.
    static QString idOf(const MenuEntry& entry);
    static QString parentIdOf(const MenuEntry& entry);

    // The list's current menu, for the total's fall-back.
    std::function<MenuPtr()> currentMenu;
    // An answer this refuses is dropped whole (nothing appended, totals kept).
    std::function<bool(const QJsonObject& answer, const MenuPtr& node)> accepts;
    // Applied to the entries of each page before they are appended (the navigation roles).
    std::function<void(QList<MenuEntry>& entries, const MenuPtr& node)> filter;

    bool noMore = false;
    int totalItem = 0;
    QString message;
    bool isRequestProcessing() const { return m_processing; }
    QTimer* throttle() { return &m_throttle; }

Q_SIGNALS:
    void requestStarted();
    // The answer was taken (appended may be 0) or refused.
    void answered(const MenuPtr& node, int appended);
    void failed();
    // Any change of the state above.
    void changed();

private:
    void onAnswer(const QJsonObject& answer, const MenuPtr& node);
    void finish(ProductServices* service);

    Total m_rule;
    bool m_processing = false;
    QTimer m_throttle;
};
