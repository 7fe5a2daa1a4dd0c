/*
 * Shows one record as a row: a painted poster at the left, labels and a horizontal strip of tiles
 * at the right. setData stores the record, gives its menu to the strip model and queues
 * checkStripFilled, which calls loadMoreContent while the tiles are narrower than their group. An
 * answered page queues the check again, so short pages follow one another until the strip is full
 * or the pager declines; scrolling to the right end asks too. updatePoster follows the current
 * tile and falls back to the row's own record.
 */
#include "client/menu/ItemMenuFullscreenRenderer.h"

#include "client/components/BusyIndicator.h"
#include "client/menu/ItemMenuFullscreenVodRenderer.h"
#include "client/menu/MenuPager.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/NavigationRoles.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "foundation/util/ImageUtil.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

ItemMenuFullscreenRenderer::ItemMenuFullscreenRenderer(ThumbnailStore* pictures, QWidget* parent)
    : QWidget(parent), m_model(new MenuStripModel(pictures, this)),
      m_pager(new MenuPager(MenuPager::Total::FallBackToMenu, this))
{
    setFixedHeight(ROW_HEIGHT);
    auto* row = new QHBoxLayout(this);
    // The poster is painted, not laid out, so the left margin keeps its place free: 12 before it,
    // 220 for it and 12 after, 244 in all.
    row->setContentsMargins(POSTER_WIDTH + 24, 12, 12, 12);
    row->setSpacing(12);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setFont(Theme::font(Theme::FONT_BODY, true));
    m_scrollerDesc = new QScrollArea(this);
    m_scrollerDesc->setFrameShape(QFrame::NoFrame);
    m_scrollerDesc->setWidgetResizable(true);
    m_scrollerDesc->setFixedHeight(44);
    m_scrollerDesc->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    m_descLabel = new QLabel;
    m_descLabel->setTextFormat(Qt::PlainText);
    m_descLabel->setWordWrap(true);
    m_descLabel->setFont(Theme::font(Theme::FONT_SMALL - 4));
    m_scrollerDesc->setWidget(m_descLabel);
    m_productListGroup = new QWidget(this);
    auto* group = new QHBoxLayout(m_productListGroup);
    group->setContentsMargins(0, 0, 0, 0);
    m_strip = new QListView(m_productListGroup);
    m_strip->setObjectName(u"productList"_s);
    m_strip->setFlow(QListView::LeftToRight);
    m_strip->setWrapping(false);
    m_strip->setUniformItemSizes(true);
    m_strip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setSelectionMode(QAbstractItemView::SingleSelection);
    m_strip->setStyleSheet(u"QListView { background: transparent; }"_s);
    m_tiles = new ItemMenuFullscreenVodRenderer(m_strip);
    // The size is copied here, 150 by 200 from the member initialisers; after a change of the
    // row's properties takeSizeFrom must be called again.
    m_tiles->takeSizeFrom(this);
    m_strip->setItemDelegate(m_tiles);
    m_strip->setModel(m_model);
    m_progress = new BusyIndicator(m_productListGroup);
    m_progress->setFixedSize(40, 40);
    m_progress->hide();
    group->addWidget(m_strip, 1);
    group->addWidget(m_progress);
    right->addWidget(m_titleLabel);
    right->addWidget(m_scrollerDesc);
    right->addWidget(m_productListGroup, 1);
    row->addLayout(right, 1);

    m_pager->currentMenu = [this] { return menu(); };
    // A page of another menu is dropped whole. Sub-menus in a page carry their own menu id,
    // so the test is on the parent each item names.
    m_pager->accepts = [](const QJsonObject& answer, const MenuPtr& node) {
        const QString id = node->menu_id.value().toString();
        for (const MenuEntry& e : MenuPager::entriesOf(answer)) {
            const QString parent = MenuPager::parentIdOf(e);
            // An entry that names no parent passes; a single entry naming another parent rejects
            // the whole answer.
            if (!parent.isNull() && parent != id)
                return false;
        }
        return true;
    };
    m_pager->filter = [](QList<MenuEntry>& entries, const MenuPtr& node) {
        NavigationRoles::apply(entries, node, NavigationRoles::current());
    };
    connect(m_pager, &MenuPager::answered, this, [this] {
        setProgress(false);
        QTimer::singleShot(0, this, &ItemMenuFullscreenRenderer::checkStripFilled);
    });
    // A failure queues no new check, so a page that keeps failing is not asked for in a loop.
    connect(m_pager, &MenuPager::failed, this, [this] { setProgress(false); });
    // Must follow setModel, which gives the view a new selection model; an earlier connection
    // would stay on the old one.
    connect(m_strip->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ItemMenuFullscreenRenderer::updatePoster);
    connect(m_strip->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        QScrollBar* bar = m_strip->horizontalScrollBar();
        if (bar->maximum() - bar->value() <= 0)
            loadMoreContent();
    });
}

MenuPtr ItemMenuFullscreenRenderer::menu() const
{
    const auto* m = std::get_if<MenuPtr>(&m_data);
    return m ? *m : nullptr;
}

void ItemMenuFullscreenRenderer::setData(const MenuEntry& record)
{
    // Stored first, because menu() and updatePoster read the record from here.
    m_data = record;
    const MenuPtr node = menu();
    m_model->setMenu(node);
    m_strip->clearSelection();
    m_strip->setCurrentIndex({});
    m_strip->horizontalScrollBar()->setValue(0);
    // Called outright, since clearing the current index signals a change only when there was one.
    updatePoster();
    if (node) {
        m_pager->totalItem = node->content_total;
        m_pager->noMore = MenuPager::complete(node);
    }
    // Queued rather than called, so the caller can finish placing the row before its width is
    // compared. The timer is bound to the row and does not fire once the row is destroyed.
    QTimer::singleShot(0, this, &ItemMenuFullscreenRenderer::checkStripFilled);
}

void ItemMenuFullscreenRenderer::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// Cuts the address at the first "&w=" and appends "&w=200". "p?id=7&w=640&h=480" becomes
// "p?id=7&w=200", so whatever followed the old value goes too. An address that starts with "&w="
// is returned unchanged.
QString ItemMenuFullscreenRenderer::posterAddress(const QString& thumbnail)
{
    const qsizetype at = thumbnail.indexOf("&w="_L1);
    if (at == 0)
        return thumbnail;
    return (at > 0 ? thumbnail.left(at) : thumbnail) + "&w=200"_L1;
}

// Takes the texts and the poster from the first source that exists: the current tile's product,
// the row's menu, then the row's own product. The menu branch sets no description.
void ItemMenuFullscreenRenderer::updatePoster()
{
    const ProductPtr chosen = m_model->product(m_strip->currentIndex().row());
    Text title, description, thumbnail;
    if (chosen) {
        title = chosen->title;
        description = chosen->description;
        thumbnail = chosen->thumbnail;
    } else if (const MenuPtr node = menu()) {
        title = node->title;
        thumbnail = node->thumbnail;
    } else if (const auto* p = std::get_if<ProductPtr>(&m_data); p && *p) {
        title = (*p)->title;
        description = (*p)->description;
        thumbnail = (*p)->thumbnail;
    }
    m_title = title.toString();
    m_description = description.toString();
    m_titleLabel->setText(m_title);
    m_descLabel->setText(m_description);
    // Dropped before the load starts, so the former picture is not painted beside the new title in
    // the meantime.
    m_poster = QImage();
    if (thumbnail.isAbsent()) {
        m_posterUrl.clear();
        update();
        return;
    }
    m_posterUrl = posterAddress(thumbnail.toString());
    delete m_posterOwner;
    m_posterOwner = new QObject(this);
    ImageUtil::setImageFromUrl({m_posterOwner,
                                [this](const ImageSource& source) {
                                    const QImage image = source.toImage();
                                    if (!image.isNull()) {
                                        m_poster = image;
                                        update();
                                    }
                                }},
                               m_posterUrl, ThumbnailStore::PLACEHOLDER);
    update();
}

void ItemMenuFullscreenRenderer::setProgress(bool shown)
{
    m_progress->setVisible(shown);
}

void ItemMenuFullscreenRenderer::loadMoreContent()
{
    if (!m_pager->idle())
        return;
    const MenuPtr node = menu();
    if (MenuPager::complete(node)) {
        setProgress(false);
        return;
    }
    // The indicator appears only when loadMore returns true, since it is the pager's answered and
    // failed signals that hide it again.
    if (m_pager->loadMore(node))
        setProgress(true);
}

// sizeHint ignores its arguments, so blank ones do. A tile is 150 + 12 = 162 wide: in a group of
// 800, four tiles (648) ask for a page and five (810) do not. An empty strip counts as 0 and asks
// as well.
void ItemMenuFullscreenRenderer::checkStripFilled()
{
    const int content = m_model->rowCount() * m_tiles->sizeHint({}, {}).width();
    if (content < m_productListGroup->width())
        loadMoreContent();
}

void ItemMenuFullscreenRenderer::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT tapped();
    QWidget::mousePressEvent(event);
}

void ItemMenuFullscreenRenderer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QColor band = Theme::accent();
        band.setAlphaF(0.18);
        p.fillRect(rect(), band);
    }
    // Width to height is 3 to 4: 220 * 4 / 3 gives 293 in whole numbers. The row's height less its
    // margins, 390 - 24 = 366, would count only if it were smaller.
    const int h = qMin(height() - 24, POSTER_WIDTH * 4 / 3);
    ThumbnailStore::paint(&p, QRect(12, 12, POSTER_WIDTH, h), m_poster);
    p.setPen(QPen(Theme::border(), 1));
    p.drawLine(0, height() - 1, width(), height() - 1);
}
