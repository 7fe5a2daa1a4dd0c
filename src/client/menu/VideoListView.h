#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Product.h"

#include "foundation/model/Channel.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <array>
#include <memory>

class ItemVodRenderer;
class MenuStripModel;
class ProductServices;
class QLabel;
class QListView;
class QPushButton;
class QBoxLayout;
class TextBox;
class ThumbnailStore;
class VideoDetailView;

// The content list: product lists and search results, as a strip or as a grid, paged from
// the server 24 items at a time.
class VideoListView : public PanelFrame
{
    Q_OBJECT
public:
    static constexpr int PAGE_LIMIT = 24;
    // How long a selection must hold before the pane asks for its item's detail, so that
    // stepping through the list with the arrows asks only for where it stops.
    static inline int detailDelayMs = 350;

    explicit VideoListView(QWidget* parent = nullptr);
    ~VideoListView() override;

    // Paging (VideoListViewPaging.cpp).
    // Starts a list: the given "content_list" with "content_total" first, else the first page.
    void getProductList(const QVariantMap& fields);
    // Asks for the next page unless the list ended, a request runs or the throttle runs.
    void loadMoreContent();

    // Layouts and actions.
    void setMinimize();
    void setMaximize();
    // Which of the two layouts was applied last.
    bool isFullscrren() const { return m_fullscreen; }
    // The selected item in the main or the picture-in-picture player, then the strip.
    void play();
    void playPip();
    // Searches the current list for the text.
    void search(const QString& text);
    // A tap on the search box on a device: the on-screen keyboard edits a new search text.
    void openSearchKeyboard();
    void onBackButton();
    void closeFrame();

    RecordList<Product> productArray;
    ProductPtr product;
    int totalItem() const { return m_totalItem; }
    bool noMore = false;
    bool isRequestProcessing = false;
    QString message() const { return m_message; }
    QString title() const { return m_title; }
    QTimer* loadMoreTimer() { return &m_loadMoreTimer; }
    QVariantMap params() const { return m_params; }

    // The search text the controller hands over.
    QString searchKey;
    QWidget* backContainer;
    TextBox* searchInput;
    QPushButton* btMaximize;
    QPushButton* btMinimize;
    QListView* productList;
    QLabel* leftArrow;
    QLabel* rightArrow;
    QLabel* upArrow;
    QLabel* downArrow;
    // The selected item's detail: above the strip, beside the grid.
    VideoDetailView* detailView;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void request(const QVariantMap& query, bool first);
    void onAnswer(const QJsonObject& answer, bool first);
    void onFailure();
    void setMessage(const QString& text);
    void listUpdated();
    void showArrow();
    void step(int direction);
    void onSelection();
    void showDetail(const ProductPtr& item);
    void loadDetail();
    void playSelected(bool pip);
    // The gallery the main player (or the picture-in-picture player) now shows from this
    // list: it grows with the list's pages, and its end-of-photos report asks for the next.
    void followGallery(bool pip);
    void growGalleries();

    struct FollowedGallery
    {
        std::weak_ptr<Channel> channel;
        bool listening = false;
        bool wantsNext = false; // an end-of-photos report asked for the page under way
    };
    std::array<FollowedGallery, 2> m_galleries;

    MenuStripModel* m_model;
    ThumbnailStore* m_pictures;
    ItemVodRenderer* m_tiles;
    QLabel* m_titleLabel;
    QLabel* m_status;
    QVariantMap m_params;
    int m_totalItem = 0;
    QString m_title;
    QString m_message;
    QTimer m_loadMoreTimer;
    QTimer m_detailTimer;
    QBoxLayout* m_groupContent;
    QPointer<ProductServices> m_request;
    bool m_fullscreen = false;
    bool m_layoutSet = false;
};
