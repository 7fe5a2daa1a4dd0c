/*
 * Shows one product as a row that grows and shrinks: the name and price labels live as long as the
 * row, while the details group is built on opening and discarded on closing. The pointer to that
 * group doubles as the selected flag, so there is no second flag to keep in step. New data on an
 * open row rebuilds the group from the stored product. A fetched picture is kept with its address,
 * so reopening the same product paints it without another request. Clicks on Buy and Cancel are
 * only passed on as signals; closing the row is left to whoever listens.
 */
#include "client/shop/ItemEcommerceProductRenderer.h"

#include "client/media/MediaAddress.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPad = 10;

QLabel* rowLabel(QWidget* parent, int size, const QColor& colour, bool bold = false)
{
    // Plain text keeps any markup in the product's data from being interpreted, which QLabel would
    // otherwise do by itself when a text looks like rich text.
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(Theme::font(size, bold));
    l->setStyleSheet(u"color: %1;"_s.arg(Theme::css(colour)));
    return l;
}

QPushButton* rowButton(const QString& name, const QString& key, QWidget* parent)
{
    auto* b = new QPushButton(LanguageManager::instance().getTranslation(key), parent);
    b->setObjectName(name);
    b->setFont(Theme::font(Theme::FONT_SMALL - 2));
    b->setMinimumSize(110, 40);
    b->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3;"
                     " border-radius: 6px; padding: 4px 12px; }"
                     " QPushButton:focus { border-color: %4; }"_s.arg(
                         Theme::css(Theme::surfaceRaised()), Theme::css(Theme::text()),
                         Theme::css(Theme::border()), Theme::css(Theme::accent())));
    return b;
}

// The picture cut to the thumbnail's box, or the placeholder while there is none.
QPixmap tile(const QImage& image)
{
    QPixmap pixmap(ItemEcommerceProductRenderer::THUMBNAIL_WIDTH,
                   ItemEcommerceProductRenderer::THUMBNAIL_HEIGHT);
    // A new pixmap has undefined contents, so it is cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    ThumbnailStore::paint(&p, pixmap.rect(), image);
    return pixmap;
}

} // namespace

ItemEcommerceProductRenderer::ItemEcommerceProductRenderer(QWidget* parent) : ShopRow(parent)
{
    auto* layout = new QVBoxLayout(this);
    // The extra pixel at the bottom leaves room for the rule that paintFrame() draws on the row's
    // last line.
    layout->setContentsMargins(kPad, kPad, kPad, kPad + 1);
    layout->setSpacing(4);
    lblName = rowLabel(this, Theme::FONT_SMALL, Theme::text(), true);
    lblName->setObjectName(u"lblName"_s);
    lblPrice = rowLabel(this, Theme::FONT_SMALL - 2, Theme::accent().lighter(140));
    lblPrice->setObjectName(u"lblPrice"_s);
    layout->addWidget(lblName);
    layout->addWidget(lblPrice);
}

QString ItemEcommerceProductRenderer::text(const QJsonObject& product, QStringView key)
{
    return StringUtil::valueText(product.value(key));
}

QString ItemEcommerceProductRenderer::priceText(const QJsonObject& product)
{
    const QString discount = text(product, u"discount");
    // A discount of "15" with currency "USD" and price "9.90" gives "Disc 15% USD 9.90". An empty
    // or non-numeric discount converts to 0 and adds no prefix.
    const QString prefix = discount.toDouble() > 0 ? u"Disc "_s + discount + u"% "_s : QString();
    return prefix + text(product, u"currency") + u' ' + text(product, u"price");
}

void ItemEcommerceProductRenderer::setData(const QJsonObject& product)
{
    m_data = product;
    lblName->setText(text(product, u"product_name"));
    const bool priced = !text(product, u"price").isEmpty();
    lblPrice->setText(priced ? priceText(product) : QString());
    lblPrice->setVisible(priced);
    // Drops the kept picture only when the address changes, so a refresh with the same thumbnail
    // needs no new fetch. This comes before the rebuild below, which reads both fields through
    // showPicture().
    if (m_pictureUrl != text(product, u"thumbnail")) {
        m_pictureUrl.clear();
        m_picture = QImage();
    }
    // The details widgets hold copies of the product's texts, so an open group is rebuilt.
    // Pointers such as btnBuy and thumbnail change here and must not be kept across this call.
    if (isSelected()) {
        closeDetails();
        openDetails();
    }
}

void ItemEcommerceProductRenderer::setSelected(bool selected)
{
    // Without this check a second opening would build another group and lose the pointer to the
    // first.
    if (selected == isSelected())
        return;
    if (selected)
        openDetails();
    else
        closeDetails();
    // The row's preferred height changes with the details, so the surrounding layout has to ask
    // again; the repaint adds or removes the highlight.
    updateGeometry();
    update();
}

// Expects no open group. It reads everything from m_data, so setData() stores the product before
// calling it.
void ItemEcommerceProductRenderer::openDetails()
{
    m_details = new QWidget(this);
    m_details->setObjectName(u"detailsGroup"_s);
    auto* column = new QVBoxLayout(m_details);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(10);
    thumbnail = new QLabel(m_details);
    thumbnail->setObjectName(u"thumbnail"_s);
    thumbnail->setFixedSize(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
    lblDescr = rowLabel(m_details, Theme::FONT_SMALL - 2, Theme::textMuted());
    lblDescr->setObjectName(u"lblDescr"_s);
    lblDescr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescr->setText(text(m_data, u"descr"));
    btnBuy = rowButton(u"btnBuy"_s, u"buy"_s, m_details);
    btnCancel = rowButton(u"btnCancel"_s, u"cancel"_s, m_details);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(btnBuy);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    column->addWidget(thumbnail, 0, Qt::AlignLeft);
    column->addWidget(lblDescr);
    column->addLayout(buttons);
    layout()->addWidget(m_details);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_details->show();

    // Buy only for a product with a price; a product without a picture leaves no gap.
    btnBuy->setVisible(!text(m_data, u"price").isEmpty());
    connect(btnBuy, &QPushButton::clicked, this, &ItemEcommerceProductRenderer::buyClicked);
    connect(btnCancel, &QPushButton::clicked, this, &ItemEcommerceProductRenderer::cancelClicked);
    showPicture();
}

void ItemEcommerceProductRenderer::closeDetails()
{
    if (!m_details)
        return;
    // Cancel's own click closes the row: the group goes once that click has returned.
    m_details->hide();
    // Deletion is deferred, so the group leaves the layout now; otherwise a rebuild in setData()
    // would have the old and new groups in it together.
    layout()->removeWidget(m_details);
    m_details->deleteLater();
    // Clearing this pointer is what makes isSelected() false. The part pointers go with it, since
    // their widgets are about to be deleted.
    m_details = nullptr;
    thumbnail = nullptr;
    lblDescr = nullptr;
    btnBuy = nullptr;
    btnCancel = nullptr;
}

void ItemEcommerceProductRenderer::showPicture()
{
    const QString address = text(m_data, u"thumbnail");
    thumbnail->setVisible(!address.isEmpty());
    if (address.isEmpty())
        return;
    if (address == m_pictureUrl && !m_picture.isNull()) {
        thumbnail->setPixmap(tile(m_picture));
        return;
    }
    // The placeholder stays if the address is not a web one, the request fails or the reply is not
    // a readable image.
    thumbnail->setPixmap(tile(QImage()));
    // The product's own address, fetched as it is (not through the thumbnail cache), and
    // only from the web.
    if (!MediaAddress::isWeb(address))
        return;
    QLabel* shownIn = thumbnail;
    HttpUtil::getInstance()->getHttpRequest(
        QUrl(address), {}, shownIn,
        [this, shownIn, address](const QByteArray& body) {
            const QImage image = QImage::fromData(body);
            // The product may have changed while the request ran. If A was asked for and the row
            // now shows B, A's late reply is dropped and never stored as B's picture.
            if (image.isNull() || address != text(m_data, u"thumbnail"))
                return;
            m_picture = image;
            m_pictureUrl = address;
            // The picture is kept even if the row was closed meanwhile, but it is painted only
            // when the label that asked for it is still the current one.
            if (thumbnail == shownIn)
                thumbnail->setPixmap(tile(m_picture));
        },
        [](const HttpFailure&) {});
}

void ItemEcommerceProductRenderer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (isSelected()) {
        // The translucent band goes down first, so the focus frame and the rule stay unshaded on
        // top.
        QColor band = Theme::accent();
        band.setAlphaF(0.18);
        p.fillRect(rect(), band);
    }
    paintFrame(p, rect());
}
