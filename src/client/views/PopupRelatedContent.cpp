#include "client/views/PopupRelatedContent.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/ItemMenuFullscreenVodRenderer.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"

#include <QBoxLayout>
#include <QListView>
#include <QPushButton>

namespace {

MainController* controller()
{
    MainView* view = MainView::existing();
    return view ? view->controller() : nullptr;
}

// An item of the related list; its play and picture-in-picture go to the pop-up.
class ItemVodRelatedRenderer : public ItemMenuFullscreenVodRenderer
{
public:
    ItemVodRelatedRenderer(PopupRelatedContent* popup, QObject* parent)
        : ItemMenuFullscreenVodRenderer(parent), m_popup(popup)
    {
    }

protected:
    void activate(int index, const RecordList<Product>& strip, bool pip) override
    {
        if (pip)
            m_popup->playRelatedPip(strip.value(index));
        else
            m_popup->playRelated(strip.value(index));
    }

private:
    PopupRelatedContent* m_popup;
};

} // namespace

PopupRelatedContent::PopupRelatedContent(QWidget* parent)
    : PopUpContainer(parent), m_pictures(new ThumbnailStore(this))
{
    m_countdown.setSingleShot(true);
    m_countdown.setInterval(COUNTDOWN_MS);
    connect(&m_countdown, &QTimer::timeout, this, [this] {
        if (!m_items.isEmpty()) {
            Q_EMIT playRequested(m_items.first());
            playRelated(m_items.first());
        }
    });
    m_model = new MenuStripModel(m_pictures, this);
    m_model->setAlwaysAppendWidth(true);
    relatedList = new QListView(box());
    relatedList->setObjectName(QStringLiteral("relatedList"));
    relatedList->setModel(m_model);
    relatedList->setItemDelegate(new ItemVodRelatedRenderer(this, relatedList));
    relatedList->setFlow(QListView::LeftToRight);
    relatedList->setWrapping(false);
    relatedList->setSelectionMode(QAbstractItemView::SingleSelection);
    relatedList->setFrameShape(QFrame::NoFrame);
    relatedList->setMinimumSize(2 * 212, 264);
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
    m_items = items.mid(0, MAX_DISPLAY_COUNT);
    m_model->setProducts(m_items);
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
