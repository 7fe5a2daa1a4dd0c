/*
 * Builds a browsable product list with a search box, scroll arrows and a detail pane, and switches
 * it between a one-row strip and a wrapping grid. A selection fills the pane at once and asks for
 * full detail after a delay; playing hands the selected item, or the whole list for a photo
 * gallery, to the main or picture-in-picture player and returns to the strip. Scrolling, resizing,
 * model changes and a player's end-of-photos report can all lead to loadMoreContent(). The layout
 * flag and the loaded products are shared state that the arrows, the capacity check and the
 * actions read at the time they run. Played galleries are held weakly, so later pages can be added
 * to a channel that is still alive.
 */
#include "client/menu/VideoListView.h"

#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/detail/VideoDetailView.h"
#include "client/media/PipView.h"
#include "client/media/PlayerControl.h"
#include "client/media/PlayerEvent.h"
#include "client/media/PlayerView.h"
#include "client/menu/MenuPager.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/TextInputSearchSkin.h"
#include "client/skins/Theme.h"
#include "client/menu/ItemVodRenderer.h"
#include "foundation/manager/LanguageManager.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

VideoListView::VideoListView(QWidget* parent)
    : PanelFrame(parent), m_pictures(new ThumbnailStore(this))
{
    // The view starts hidden, and listUpdated() asks for pages only while it is visible, so
    // building it triggers no request from there.
    hide();
    // The 200-wide posters are cached under names of their own.
    m_pictures->setCachePrefix(QStringLiteral("_200"));
    // The cast is unchecked: it relies on the base frame having installed a box layout.
    auto* column = static_cast<QBoxLayout*>(layout());
    // Room for the pane above the strip.
    column->setContentsMargins(24, 14, 24, 14);
    column->setStretchFactor(content(), 1);
    column->setStretch(column->count() - 1, 0);
    setStyleSheet(u"QLabel, QPushButton { color: %1; }"_s.arg(Theme::css(Theme::text())));
    m_model = new MenuStripModel(m_pictures, this);
    m_model->setAlwaysAppendWidth(true);

    auto* header = new QHBoxLayout;
    backContainer = new QWidget(this);
    backContainer->setObjectName(u"backContainer"_s);
    auto* back = new QHBoxLayout(backContainer);
    back->setContentsMargins(0, 0, 0, 0);
    auto* btnBack = new QLabel(u"\u2039"_s, backContainer);
    btnBack->setFont(Theme::font(Theme::FONT_TITLE, true));
    back->addWidget(btnBack);
    // A plain widget has no clicked signal, so eventFilter() turns presses on it into the back
    // action. The arrow labels below work the same way.
    backContainer->installEventFilter(this);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setFont(Theme::font(Theme::FONT_BODY, true));
    searchInput = new TextBox(this);
    searchInput->setObjectName(u"searchKey"_s);
    new TextInputSearchSkin(searchInput->textInput());
    searchInput->setPrompt(LanguageManager::instance().getTranslation(u"search"_s));
    searchInput->setMaximumWidth(360);
    btMaximize = new QPushButton(u"\u25A3"_s, this);
    btMinimize = new QPushButton(u"\u25AD"_s, this);
    auto* close = new QPushButton(u"\u2715"_s, this);
    close->setObjectName(u"close"_s);
    for (QPushButton* b : {btMaximize, btMinimize, close}) {
        b->setFlat(true);
        b->setFont(Theme::font(Theme::FONT_TITLE));
    }
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(Theme::font(Theme::FONT_SMALL));
    header->addWidget(backContainer);
    header->addWidget(m_titleLabel, 1);
    header->addWidget(m_status);
    header->addWidget(searchInput);
    header->addWidget(btMaximize);
    header->addWidget(btMinimize);
    header->addWidget(close);
    content()->addLayout(header);

    auto* body = new QHBoxLayout;
    const auto arrow = [this](const QString& glyph) {
        auto* a = new QLabel(glyph, this);
        a->setFont(Theme::font(Theme::FONT_TITLE, true));
        a->setAlignment(Qt::AlignCenter);
        a->installEventFilter(this);
        return a;
    };
    leftArrow = arrow(u"\u2039"_s);
    rightArrow = arrow(u"\u203A"_s);
    upArrow = arrow(u"\u02C4"_s);
    downArrow = arrow(u"\u02C5"_s);
    productList = new QListView(this);
    productList->setObjectName(u"productList"_s);
    productList->setModel(m_model);
    m_tiles = new ItemVodRenderer(this, productList);
    m_tiles->thumbnailWidth = 200;
    m_tiles->thumbnailHeight = 200;
    productList->setItemDelegate(m_tiles);
    productList->setSelectionMode(QAbstractItemView::SingleSelection);
    productList->setUniformItemSizes(true);
    productList->setFrameShape(QFrame::NoFrame);
    // Per-pixel scrolling makes the bars count in pixels. The end-of-list thresholds and step()
    // compare and add tile sizes in pixels, so per-item scrolling would break both.
    productList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    productList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    productList->setStyleSheet(
        u"QListView { background: transparent; }"_s + Theme::thinScrollBarCss());
    auto* vertical = new QVBoxLayout;
    vertical->addWidget(upArrow);
    vertical->addWidget(productList, 1);
    vertical->addWidget(downArrow);
    body->addWidget(leftArrow);
    body->addLayout(vertical, 1);
    body->addWidget(rightArrow);
    // The list first: below the pane in the strip, left of it in the grid.
    m_groupContent = new QBoxLayout(QBoxLayout::BottomToTop);
    m_groupContent->setSpacing(8);
    // The list is added first and the detail pane second, which makes them items 0 and 1 for the
    // setStretch() calls in setMinimize() and setMaximize(). Adding anything before them would
    // shift those indexes.
    m_groupContent->addLayout(body);
    detailView = new VideoDetailView(this);
    detailView->setObjectName(u"detailView"_s);
    // It takes what the list leaves (it scrolls), and keeps its place while nothing is
    // selected, so the strip does not move with the selection.
    QSizePolicy pane(QSizePolicy::Preferred, QSizePolicy::Ignored);
    pane.setRetainSizeWhenHidden(true);
    detailView->setSizePolicy(pane);
    detailView->hide();
    detailView->setNoticeOverPage(true);
    m_groupContent->addWidget(detailView);
    content()->setSpacing(6);
    content()->addLayout(m_groupContent, 1);

    // Single shot: each start leads to at most one detail request.
    m_detailTimer.setSingleShot(true);
    connect(&m_detailTimer, &QTimer::timeout, this, &VideoListView::loadDetail);

    // The throttle repeats instead of firing once: a tick during a running request leaves it
    // active, and the first tick with no request under way stops it. A slow answer therefore
    // lengthens the pause between pages.
    m_loadMoreTimer.setInterval(MenuPager::throttleMs);
    connect(&m_loadMoreTimer, &QTimer::timeout, this, [this] {
        if (!isRequestProcessing)
            m_loadMoreTimer.stop();
    });
    connect(btMaximize, &QPushButton::clicked, this, &VideoListView::setMaximize);
    connect(btMinimize, &QPushButton::clicked, this, &VideoListView::setMinimize);
    connect(close, &QPushButton::clicked, this, &VideoListView::closeFrame);
    // Off devices the box's own Enter searches, as the keyboard's enter key does on devices.
    KeyboardTarget::onEnter(searchInput, this, [this](const QString& text) { search(text); });
    connect(searchInput, &TextBox::tapped, this, &VideoListView::openSearchKeyboard);
    connect(productList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &VideoListView::onSelection);
    // Both bars are watched because the strip scrolls sideways and the grid downwards. The check
    // for a maximum above 0 matters for a bar with nothing to scroll: 0 - 0 is also below a third
    // of a tile and would count as the end.
    for (QScrollBar* bar : {productList->horizontalScrollBar(), productList->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
            showArrow();
            // Pulled to the end (within a third of a tile): the next page.
            if (bar->maximum() - bar->value() < m_tiles->thumbnailWidth / 3 && bar->maximum() > 0)
                loadMoreContent();
        });
    // Added rows and a full reset both change how much of the view is filled, so both repeat the
    // capacity check and refresh the arrows.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &VideoListView::listUpdated);
    connect(m_model, &QAbstractItemModel::modelReset, this, &VideoListView::listUpdated);
}

VideoListView::~VideoListView() = default;

void VideoListView::setMessage(const QString& text)
{
    m_message = text;
    m_status->setText(text);
}

void VideoListView::setMinimize()
{
    // The scroll bar policies are set before the early return, so they are applied even when the
    // strip is already in place.
    productList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    productList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // m_fullscreen starts false, which looks like the strip already. m_layoutSet lets the first
    // call through, so the strip really gets laid out once.
    if (m_layoutSet && !m_fullscreen)
        return;
    m_layoutSet = true;
    m_fullscreen = false;
    btMinimize->hide();
    btMaximize->show();
    upArrow->hide();
    downArrow->hide();
    leftArrow->show();
    rightArrow->show();
    productList->setViewMode(QListView::ListMode);
    productList->setFlow(QListView::LeftToRight);
    productList->setWrapping(false);
    // The strip is exactly one tile high plus 8 pixels, but never under 120: a hint of 250 gives
    // 258, a hint of 90 gives 120.
    productList->setFixedHeight(qMax(120, m_tiles->sizeHint({}, {}).height() + 8));
    m_groupContent->setDirection(QBoxLayout::BottomToTop);
    // The list keeps its fixed height and the pane takes the remaining space.
    m_groupContent->setStretch(0, 0);
    m_groupContent->setStretch(1, 1);
    detailView->setMaximumWidth(QWIDGETSIZE_MAX);
    listUpdated();
}

void VideoListView::setMaximize()
{
    productList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    productList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As in setMinimize(), a repeated call stops here, so it neither lays out again nor asks for
    // another page.
    if (m_layoutSet && m_fullscreen)
        return;
    m_layoutSet = true;
    m_fullscreen = true;
    btMinimize->show();
    btMaximize->hide();
    leftArrow->hide();
    rightArrow->hide();
    upArrow->show();
    downArrow->show();
    // These two limits undo the fixed height set by the strip; without them the grid would stay
    // one tile high.
    productList->setMinimumHeight(120);
    productList->setMaximumHeight(QWIDGETSIZE_MAX);
    productList->setFlow(QListView::LeftToRight);
    productList->setWrapping(true);
    productList->setResizeMode(QListView::Adjust);
    m_groupContent->setDirection(QBoxLayout::LeftToRight);
    // The grid and the pane share the width 3 to 2, until the pane reaches its 560 maximum.
    m_groupContent->setStretch(0, 3);
    m_groupContent->setStretch(1, 2);
    detailView->setMaximumWidth(560);
    // A grid shows more items than the strip, so a list still shorter than one page is extended
    // straight away.
    if (productArray.size() < PAGE_LIMIT)
        loadMoreContent();
    listUpdated();
}

// After each update: ask for more while the view is not filled.
void VideoListView::listUpdated()
{
    // Capacity is the number of whole tiles that fit. With a 1000 x 600 area and 220 x 250 tiles
    // there are 4 columns and 2 rows: 8 for the grid, 4 for the strip. At least one column and one
    // row are counted, and an empty tile size leaves the capacity at 0, which avoids dividing by
    // zero and asks for nothing.
    const QSize tile = m_tiles->sizeHint({}, {});
    const QSize area = productList->viewport()->size();
    int capacity = 0;
    if (tile.width() > 0 && tile.height() > 0) {
        const int columns = qMax(1, area.width() / tile.width());
        capacity = m_fullscreen ? qMax(1, area.height() / tile.height()) * columns : columns;
    }
    // Deferred to the event loop, so the request does not start inside the model signal or resize
    // that led here. Each answer that adds rows comes back through this method, so pages follow
    // one another until the view is full.
    if (isVisible() && productArray.size() < capacity)
        QTimer::singleShot(0, this, &VideoListView::loadMoreContent);
    // Also deferred, so the pending layout work has a chance to update the scroll range before it
    // is read.
    QTimer::singleShot(0, this, &VideoListView::showArrow);
}

void VideoListView::showArrow()
{
    // Only the arrows along the scroll direction are used: left and right in the strip, up and
    // down in the grid.
    const bool strip = !m_fullscreen;
    QScrollBar* bar = strip ? productList->horizontalScrollBar() : productList->verticalScrollBar();
    QLabel* back = strip ? leftArrow : upArrow;
    QLabel* forward = strip ? rightArrow : downArrow;
    (strip ? upArrow : leftArrow)->hide();
    (strip ? downArrow : rightArrow)->hide();
    const bool canBack = bar->value() > bar->minimum();
    const bool canForward = bar->value() < bar->maximum();
    if (productArray.isEmpty() || !(canBack || canForward)) {
        back->hide();
        forward->hide();
        return;
    }
    // An arrow at its end of the range is dimmed to alpha 178 rather than disabled; pressing it
    // still calls step(), where the bar clamps the value.
    back->setStyleSheet(u"color: rgba(255,255,255,%1);"_s.arg(canBack ? 255 : 178));
    forward->setStyleSheet(u"color: rgba(255,255,255,%1);"_s.arg(canForward ? 255 : 178));
}

// Moves by one tile, back for -1 and forward for 1. setValue() keeps the result within the bar's
// range. A forward step asks for the next page when less than two thumbnails remain, 400 pixels at
// the size of 200 set in the constructor, which is earlier than the check made on plain scrolling.
void VideoListView::step(int direction)
{
    const QSize tile = m_tiles->sizeHint({}, {});
    QScrollBar* bar = m_fullscreen ? productList->verticalScrollBar() : productList->horizontalScrollBar();
    bar->setValue(bar->value() + direction * (m_fullscreen ? tile.height() : tile.width()));
    if (direction > 0 && bar->maximum() - bar->value() < 2 * (m_fullscreen ? m_tiles->thumbnailHeight : m_tiles->thumbnailWidth))
        loadMoreContent();
}

void VideoListView::onSelection()
{
    // product has to be updated before the detail timer starts, because loadDetail() and
    // playSelected() read this member and not an argument.
    product = m_model->product(productList->currentIndex().row());
    showDetail(product);
}

// The pane shows the entry as the list has it at once; its full detail is asked for once
// the selection has held for a moment.
void VideoListView::showDetail(const ProductPtr& item)
{
    detailView->showItem(item);
    detailView->setVisible(bool(item));
    // Starting a running timer restarts it. With 350 ms, selections at 0, 200 and 400 ms lead to a
    // single request at 750 ms, for the last item.
    if (item)
        m_detailTimer.start(detailDelayMs);
    else
        m_detailTimer.stop();
}

// Uses the selection as it is when the timer fires. An item without an id keeps the pane as the
// list entry filled it.
void VideoListView::loadDetail()
{
    if (!product)
        return;
    const QString id = product->product_id.value().toString();
    if (!id.isEmpty())
        detailView->getProductDetail({{u"product_id"_s, id}});
}

void VideoListView::playSelected(bool pip)
{
    MainView* view = MainView::existing();
    MainController* c = view ? view->controller() : nullptr;
    if (product && c) {
        // A gallery gets the whole loaded list plus the position to start at, so the viewer can
        // move on to neighbouring photos; other types get just the one product.
        const int index = productList->currentIndex().row();
        if (product->content_type.value() == "photo_gallery"_L1) {
            if (pip)
                c->playPipGallery(index, productArray, product->product_id.value(), product->title.value(),
                                  product->description.value(), product->addparam.value(), false);
            else
                c->playGallery(index, productArray, product->product_id.value(), product->title.value(),
                               product->description.value(), product->addparam.value(), false);
            // This must come after the play call, since it records the channel the player shows at
            // that moment.
            followGallery(pip);
        } else if (pip) {
            c->playPipProduct(product);
        } else {
            c->playProduct(product);
        }
    }
    // Reached even when nothing was selected or no controller exists, so a play action always ends
    // in the strip.
    setMinimize();
}

void VideoListView::followGallery(bool pip)
{
    MainView* view = MainView::existing();
    if (!view)
        return;
    // Slot 0 belongs to the main player and slot 1 to picture-in-picture, so each can follow a
    // gallery of its own.
    FollowedGallery& g = m_galleries[pip ? 1 : 0];
    g.channel = pip ? view->pipComponent->channel() : view->mainPlayer->channel();
    // A wish left over from an earlier gallery must not advance the new one.
    g.wantsNext = false;
    // One listener per player is enough, as it reads the slot anew on every report. Adding another
    // for each gallery would handle the same report several times.
    if (g.listening)
        return;
    g.listening = true;
    auto onReport = [this, pip](const Event& e) {
        const auto* report = dynamic_cast<const PlayerEvent*>(&e);
        MainView* root = MainView::existing();
        if (!report || report->code != PlayerEvent::ONGALLERY_ENDOFPHOTO || !root)
            return;
        FollowedGallery& followed = m_galleries[pip ? 1 : 0];
        const ChannelPtr shown = pip ? root->pipComponent->channel() : root->mainPlayer->channel();
        // The report is ignored when the player has moved to another channel, when the followed
        // channel is gone, or when the list has no further pages.
        if (!shown || shown != followed.channel.lock() || noMore)
            return;
        // The wish is noted before asking, so it also holds when a page is already on its way and
        // no new request is made.
        followed.wantsNext = true;
        loadMoreContent();
    };
    if (pip)
        view->pipComponent->addEventListener(PlayerEvent::onMediaPlayer, onReport, this);
    else
        view->mainPlayer->addEventListener(PlayerEvent::onMediaPlayer, onReport, this);
}

// Hands the grown list to each followed channel that is still alive. A player moves on only if its
// viewer was waiting, the list really got longer (24 items to 48, say) and it still shows that
// same channel.
void VideoListView::growGalleries()
{
    MainView* view = MainView::existing();
    for (int i = 0; i < 2; ++i) {
        FollowedGallery& g = m_galleries[i];
        const ChannelPtr channel = g.channel.lock();
        if (!channel)
            continue;
        const int before = int(channel->product_list.value().size());
        channel->product_list = productArray;
        // Reading the wish also clears it, even if the list did not grow, so a stale one cannot
        // skip a photo later.
        const bool next = std::exchange(g.wantsNext, false);
        if (!view || int(productArray.size()) <= before)
            continue;
        // The viewer asked for the next photo at the last one: it is here now.
        if (i == 1 && view->pipComponent->channel() == channel && next)
            view->pipComponent->playNextGallery();
        else if (i == 0 && view->mainPlayer->channel() == channel && next)
            view->mainPlayer->playNextGallery();
    }
}

void VideoListView::play()
{
    playSelected(false);
}

void VideoListView::playPip()
{
    playSelected(true);
}

void VideoListView::openSearchKeyboard()
{
    MainView* view = MainView::existing();
    MainController* c = view ? view->controller() : nullptr;
    // Without the on-screen keyboard or a controller the text is left alone, and typing goes
    // straight into the box.
    if (!MainController::isVirtualKeyboard || !c)
        return;
    // The keyboard starts a new search text.
    searchInput->setText(QString());
    c->openKeyboard(searchInput, LanguageManager::instance().getTranslation(u"search"_s),
                    [self = QPointer<VideoListView>(this)](bool commit, const QString&) {
                        // The guarded pointer covers a view destroyed while the keyboard is open.
                        // A cancelled edit does not search.
                        if (commit && self)
                            self->search(self->searchInput->text());
                    });
}

void VideoListView::search(const QString& text)
{
    // Blank text is ignored and the current list stays. Otherwise the text is used as typed, with
    // its outer spaces.
    if (text.trimmed().isEmpty())
        return;
    searchKey = text;
    // Starting from a copy of the current parameters keeps the list's other fields in the query,
    // so the search stays within this list.
    QVariantMap params = m_params;
    params.insert(u"page"_s, 0);
    params.insert(u"search_key"_s, text);
    // A ready-made content list would be shown in place of a request for the first page, so it is
    // removed and its total set to 0.
    params.remove(u"content_list"_s);
    params.insert(u"content_total"_s, 0);
    getProductList(params);
}

// Leaves the panel with the channel button checked; closeFrame() clears the same view state but
// unchecks that button.
void VideoListView::onBackButton()
{
    if (MainView* view = MainView::existing()) {
        view->setCurrentState(QString());
        view->playerControl->btnChannel->setChecked(true);
    }
}

void VideoListView::closeFrame()
{
    if (MainView* view = MainView::existing()) {
        view->setCurrentState(QString());
        view->playerControl->btnChannel->setChecked(false);
    }
}

void VideoListView::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first; a larger area may then need another page, and the
    // arrows may change.
    PanelFrame::resizeEvent(event);
    listUpdated();
}

bool VideoListView::eventFilter(QObject* watched, QEvent* event)
{
    // Handled presses return true and go no further. Everything else, including other events of
    // the same widgets, is left to the base class.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == backContainer) {
            onBackButton();
            return true;
        }
        if (watched == leftArrow || watched == upArrow) {
            step(-1);
            return true;
        }
        if (watched == rightArrow || watched == downArrow) {
            step(1);
            return true;
        }
    }
    return PanelFrame::eventFilter(watched, event);
}
