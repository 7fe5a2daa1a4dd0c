/*
 * Draws one shop category as a header band that opens to a list of product rows. setData keeps the
 * category's products, and setSelected builds their rows in a new container when the category
 * opens and drops both when it closes. At most one product is selected, held in m_selected as an
 * index into m_rows with -1 for none. Taps on the rows come back to setSelectedProduct, while buy
 * clicks go out as buyRequested with the row's data.
 */
#include "client/shop/ItemEcommerceCategoryRenderer.h"

#include "client/shop/ItemEcommerceProductRenderer.h"
#include "client/skins/Theme.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int kMark = 44; // room for the open/closed mark before the name
}

ItemEcommerceCategoryRenderer::ItemEcommerceCategoryRenderer(QWidget* parent)
    : ShopRow(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 1);
    m_layout->setSpacing(0);
    header = new QLabel(this);
    header->setObjectName(u"header"_s);
    header->setTextFormat(Qt::PlainText);
    header->setFixedHeight(HEADER_HEIGHT);
    header->setContentsMargins(kMark, 0, 8, 0);
    header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addWidget(header);
    showHeaderState();
}

void ItemEcommerceCategoryRenderer::setData(const QJsonObject& category)
{
    // An empty category is ignored, and the former name and products stay.
    if (category.isEmpty())
        return;
    m_data = category;
    header->setText(StringUtil::valueText(category.value(u"category_name")));
    const QJsonValue list = category.value(u"product_list");
    m_products = list.isArray() ? list.toArray() : QJsonArray();
    // An open category swaps its rows at once, which also drops the product selection; a closed
    // one builds them when it opens.
    if (isSelected()) {
        dropRows();
        buildRows();
    }
}

void ItemEcommerceCategoryRenderer::setSelected(bool selected)
{
    if (selected == isSelected())
        return;
    if (selected) {
        // buildRows puts its rows into this container's layout, so both must exist before it runs.
        prodList = new QWidget(this);
        prodList->setObjectName(u"prodList"_s);
        auto* rows = new QVBoxLayout(prodList);
        rows->setContentsMargins(24, 0, 0, 0);
        rows->setSpacing(0);
        m_layout->addWidget(prodList);
        buildRows();
        prodList->show();
    } else {
        dropRows();
        // A tap inside the list may be what closes it: the list goes once that has returned.
        prodList->hide();
        m_layout->removeWidget(prodList);
        prodList->deleteLater();
        // Cleared at once although the widget lives a little longer, so that opening again makes a
        // new container.
        prodList = nullptr;
    }
    showHeaderState();
}

void ItemEcommerceCategoryRenderer::buildRows()
{
    for (const QJsonValue& v : std::as_const(m_products)) {
        auto* row = new ItemEcommerceProductRenderer(prodList);
        row->setData(v.toObject());
        prodList->layout()->addWidget(row);
        row->show();
        m_rows.append(row);
        // A tap on the product already open leaves it open, because setSelectedProduct returns on
        // an unchanged index; the cancel click is what closes it.
        connect(row, &ItemEcommerceProductRenderer::tapped, this,
                [this, row] { setSelectedProduct(int(m_rows.indexOf(row))); });
        connect(row, &ItemEcommerceProductRenderer::cancelClicked, this,
                [this] { setSelectedProduct(-1); });
        connect(row, &ItemEcommerceProductRenderer::buyClicked, this,
                [this, row] { Q_EMIT buyRequested(row->data()); });
    }
}

void ItemEcommerceCategoryRenderer::dropRows()
{
    m_selected = -1;
    for (ItemEcommerceProductRenderer* row : std::as_const(m_rows)) {
        row->hide();
        row->deleteLater();
    }
    // A late signal from a dropped row finds no place in the list: indexOf gives -1, which means
    // no selection.
    m_rows.clear();
}

void ItemEcommerceCategoryRenderer::setSelectedProduct(int index)
{
    // With three rows, index 3 becomes -1 and closes the open product.
    if (index >= m_rows.size())
        index = -1;
    if (index == m_selected)
        return;
    // Closed before m_selected changes, as openProduct has to return the former row here and the
    // new one below.
    if (ItemEcommerceProductRenderer* before = openProduct())
        before->setSelected(false);
    m_selected = index;
    if (ItemEcommerceProductRenderer* now = openProduct()) {
        now->setSelected(true);
        Q_EMIT productOpened(now);
    }
}

void ItemEcommerceCategoryRenderer::showHeaderState()
{
    // The open category's name stands out in bold.
    header->setFont(Theme::font(Theme::FONT_BODY - 2, isSelected()));
    header->setStyleSheet(u"color: %1;"_s.arg(Theme::css(Theme::text())));
    // The band and the open mark are painted by this widget, not by the label, so they need a
    // repaint of their own.
    update();
}

void ItemEcommerceCategoryRenderer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect band(0, 0, width(), HEADER_HEIGHT);
    const bool open = isSelected();
    if (open) {
        QColor red(0xFF, 0x00, 0x00);
        red.setAlphaF(0.3);
        p.fillRect(band, red);
    }
    // The x of 22 is half of kMark, the 44 pixels that the header's left margin keeps free of
    // text.
    Theme::drawOpenMark(p, QPoint(22, HEADER_HEIGHT / 2), open);
    paintFrame(p, band);
}
