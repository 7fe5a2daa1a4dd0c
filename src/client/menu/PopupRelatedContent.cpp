/*
 * Shows up to two related items as a row of tiles with a close button, and plays the first by
 * itself when a countdown runs out. Opening starts the countdown and closing stops it, so the
 * timer follows the opening() and closing() hooks. The automatic choice takes the same path as a
 * call to playRelated(): close first, then hand the product to the main controller. Tile sizes
 * depend on the pop-up's width, so new items and resizes both go through sizeRows().
 */
#include "client/menu/PopupRelatedContent.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "client/menu/ItemVodRelatedRenderer.h"
#include "foundation/manager/LanguageManager.h"

#include <QBoxLayout>
#include <QListView>
#include <QPushButton>

namespace {

// Null while no main view exists; the play methods then only close the pop-up.
MainController* controller()
{
    MainView* view = MainView::existing();
    return view ? view->controller() : nullptr;
}

} // namespace

PopupRelatedContent::PopupRelatedContent(QWidget* parent)
    : PopUpContainer(parent), m_pictures(new ThumbnailStore(this))
{
    m_countdown.setSingleShot(true);
    m_countdown.setInterval(COUNTDOWN_MS);
    // With no items the expiry does nothing. Otherwise the signal is emitted before playRelated()
    // closes the pop-up.
    connect(&m_countdown, &QTimer::timeout, this, [this] {
        if (!m_items.isEmpty()) {
            Q_EMIT playRequested(m_items.first());
            playRelated(m_items.first());
        }
    });
    m_model = new MenuStripModel(m_pictures, this);
    m_model->setWidthRule(MenuStripModel::WidthRule::AppendWhenMissing);
    relatedList = new QListView(box());
    relatedList->setObjectName(QStringLiteral("relatedList"));
    relatedList->setModel(m_model);
    m_rows = new ItemVodRelatedRenderer(this, relatedList);
    relatedList->setItemDelegate(m_rows);
    relatedList->setFlow(QListView::LeftToRight);
    relatedList->setWrapping(false);
    relatedList->setSelectionMode(QAbstractItemView::SingleSelection);
    relatedList->setFrameShape(QFrame::NoFrame);
    relatedList->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    btClose = new QPushButton(LanguageManager::instance().getTranslation(QStringLiteral("close")), box());
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setFont(Theme::font(Theme::FONT_BODY));
    boxLayout()->addWidget(relatedList);
    boxLayout()->addWidget(btClose, 0, Qt::AlignRight);
    connect(btClose, &QPushButton::clicked, this, [this] { close(false); });
}

void PopupRelatedContent::setRelatedContents(const RecordList<Product>& items)
{
    // mid() clamps to the list's length: five items become two, one stays one, and none gives an
    // empty list.
    m_items = items.mid(0, MAX_DISPLAY_COUNT);
    m_model->setProducts(m_items);
    sizeRows();
}

void PopupRelatedContent::sizeRows()
{
    // The delegate takes the new width before sizeHint() is read, or the tile would be measured
    // for the old one.
    m_rows->takeWidthOf(width());
    const QSize tile = m_rows->sizeHint({}, {});
    // Room for two tiles is kept even for a single item: a 150-wide tile gives 2 * 150 + 8 = 308.
    relatedList->setMinimumSize(MAX_DISPLAY_COUNT * tile.width() + 8, tile.height() + 8);
    relatedList->doItemsLayout();
}

void PopupRelatedContent::resizeEvent(QResizeEvent* event)
{
    PopUpContainer::resizeEvent(event);
    sizeRows();
}

void PopupRelatedContent::startTimerPlay()
{
    // A countdown that runs keeps its deadline.
    if (!m_countdown.isActive())
        m_countdown.start();
}

void PopupRelatedContent::playRelated(const ProductPtr& product)
{
    close(false);
    if (MainController* c = controller(); c && product)
        c->playProduct(product);
}

void PopupRelatedContent::playRelatedPip(const ProductPtr& product)
{
    close(false);
    if (MainController* c = controller(); c && product)
        c->playPipProduct(product);
}

void PopupRelatedContent::opening()
{
    startTimerPlay();
}

void PopupRelatedContent::closing(bool)
{
    m_countdown.stop();
}
