/*
 * Draws the cells of an information table straight onto the grid's painter and turns left clicks
 * into calls, messages, mails, web pages, playback or a cellClicked signal. The model supplies the
 * column description and the row's JSON object, and the column's cell kind selects the branch in
 * both paint() and editorEvent(). Content cells go through content() on both paths, so what is
 * drawn and what is opened come from the same merged settings. Font metrics and laid-out texts are
 * kept between cells in mutable members, since painting is const.
 */
#include "client/info/InfoCellDelegate.h"

#include "client/components/HTMLLabel.h"
#include "client/info/InfoActions.h"
#include "client/info/InfoLinks.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoValues.h"
#include "client/menu/ThumbnailStore.h"
#include "foundation/model/Product.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
const QColor SHADE(0x55, 0x55, 0x55, 128);
}

InfoCellDelegate::InfoCellDelegate(InfoTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_html(new HTMLLabel),
      m_icons(new ThumbnailStore(this))
{
    // paintIcon() draws nothing while a picture is missing, so this signal tells the view when a
    // repaint can show it.
    connect(m_icons, &ThumbnailStore::loaded, this, &InfoCellDelegate::iconLoaded);
    m_html->setAttribute(Qt::WA_DontShowOnScreen);
    m_html->setStyleSheet(u"background: transparent; border: none; color: white"_s);
}

InfoCellDelegate::~InfoCellDelegate()
{
    // The label was created without a parent, so nothing else deletes it.
    delete m_html;
}

bool InfoCellDelegate::isSubsection(const QJsonObject& row)
{
    return row.value("rowType"_L1).toString() == "subsection"_L1;
}

// Only the column whose key is "status" is coloured. Case is ignored: "Final Call" turns red and
// "BOARDING" yellow, while other texts stay white.
QColor InfoCellDelegate::statusColor(const InfoTableColumn& column, const QString& value)
{
    if (column.key != "status"_L1)
        return Qt::white;
    const QString v = value.toLower();
    if (v == "last call"_L1 || v == "final call"_L1)
        return QColor(0xFF, 0, 0);
    if (v == "boarding"_L1)
        return QColor(0xFF, 0xFF, 0);
    return Qt::white;
}

// Settles the settings from the cell's own entries when it is a JSON object, then from the column,
// then from defaults. A cell that is no object is itself the title: "112" in a column of type
// "call" gives title and value "112", and a click dials it.
InfoCellDelegate::Content InfoCellDelegate::content(const InfoTableColumn& column,
                                                    const QJsonObject& row) const
{
    Content c;
    const QJsonValue cell = row.value(column.key);
    const QJsonObject object = cell.toObject();
    const bool isObject = cell.isObject();
    c.type = isObject && object.contains("type"_L1) ? InfoValues::text(object.value("type"_L1))
                                                     : column.type;
    c.title = isObject ? (object.contains("title"_L1) ? InfoValues::text(object.value("title"_L1))
                                                      : QString())
                       : InfoValues::text(cell);
    // The value stays unset for a missing or null cell, and for type "content" without a "value"
    // entry; such a cell gets no icon and no click. Other types fall back to the title.
    if (isObject && object.contains("value"_L1))
        c.value = object.value("value"_L1);
    else if (c.type != "content"_L1 && !cell.isUndefined() && !cell.isNull())
        c.value = QJsonValue(c.title);
    c.icon = isObject ? InfoValues::text(object.value("iconUrl"_L1)) : QString();
    if (c.icon.isEmpty())
        c.icon = column.iconUrl;
    // The type's default picture comes last; a type not listed here, such as "text", keeps an
    // empty address and so shows no icon.
    if (c.icon.isEmpty()) {
        if (c.type == "call"_L1)
            c.icon = CALL_ICON;
        else if (c.type == "sms"_L1)
            c.icon = SMS_ICON;
        else if (c.type == "email"_L1)
            c.icon = EMAIL_ICON;
        else if (c.type == "content"_L1)
            c.icon = CONTENT_ICON;
    }
    c.fill = isObject ? InfoValues::color(object.value("backgroundColor"_L1)) : std::nullopt;
    if (!c.fill)
        c.fill = column.bgColor;
    std::optional<QColor> text = isObject ? InfoValues::color(object.value("fontColor"_L1)) : std::nullopt;
    c.text = text ? *text : column.fontColor.value_or(textColor);
    c.showsIcon = !c.icon.isEmpty() && column.showIcon && *column.showIcon != "0"_L1 && c.value;
    return c;
}

// Without a column size the edge is one and a half times the font size, cut to a whole pixel: 15
// gives 22.
int InfoCellDelegate::iconEdge(const InfoTableColumn& column) const
{
    return column.iconSize ? *column.iconSize : int(fontSize * 1.5);
}

QImage InfoCellDelegate::icon(const QString& address) const
{
    return m_icons->image(address);
}

void InfoCellDelegate::paintText(QPainter* p, const QRect& r, const QString& text,
                                 const QColor& color, Qt::Alignment align, bool underline) const
{
    // One font for every cell; the cell's clip cuts a text that is too long.
    if (m_font.pixelSize() != fontSize) {
        // The family comes from the painter at this moment and is kept until fontSize changes.
        m_font = p->font();
        m_font.setPixelSize(fontSize);
        const QFontMetrics fm(m_font);
        m_ascent = fm.ascent();
        m_descent = fm.descent();
        // The kept texts are keyed by text alone and were laid out in the old font, so they must
        // go with it.
        m_laidOut.clear();
    }
    if (underline) {
        QFont f = m_font;
        f.setUnderline(true);
        p->setFont(f);
    } else {
        p->setFont(m_font);
    }
    p->setPen(color);
    const QRect area = r.adjusted(6, 0, -6, 0);
    if (align == (Qt::AlignVCenter | Qt::AlignLeft) && !underline) {
        // The common cell: its text laid out once and kept, since the grid repaints every
        // cell in view on each scroll step.
        const int top = area.top() + (area.height() - m_ascent - m_descent) / 2;
        // drawStaticText() takes a top left corner and does no aligning, so the centring is done
        // by hand: an area 42 high with ascent 14 and descent 4 puts the text 12 below its top.
        p->drawStaticText(QPoint(area.left(), top), laidOut(text));
        return;
    }
    p->drawText(area, int(align) | Qt::TextSingleLine, text);
}

// The reference points into the store and holds only until the next call, which may insert or
// clear; paintText() draws with it at once.
const QStaticText& InfoCellDelegate::laidOut(const QString& text) const
{
    if (const auto it = m_laidOut.constFind(text); it != m_laidOut.constEnd())
        return *it;
    // The texts of a few screens are kept; a long scroll starts the store again.
    if (m_laidOut.size() >= 4096)
        m_laidOut.clear();
    QStaticText laid(text);
    // Otherwise a text that looks like markup would be laid out as rich text.
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), m_font);
    return *m_laidOut.insert(text, laid);
}

void InfoCellDelegate::paintIcon(QPainter* p, const QRect& r, const QString& address) const
{
    const QImage image = icon(address);
    if (!image.isNull())
        p->drawImage(r, image);
}

void InfoCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= m_model->columnCount())
        return;
    const InfoTableColumn& c = m_model->column(index.column());
    const QJsonObject& row = m_model->rows().at(index.row());
    const QRect cell = option.rect;
    if (gridColor.alpha() > 0) {
        p->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), gridColor);
        // One pixel shorter than the cell, since the vertical line already covers the corner and a
        // translucent colour painted twice would stand out there.
        p->fillRect(QRect(cell.left(), cell.bottom(), cell.width() - 1, 1), gridColor);
    }
    // Leaves out the right and bottom pixels that hold the grid lines; the clip keeps the cell's
    // drawing off them.
    const QRect r = cell.adjusted(0, 0, -1, -1);
    // Paired with the restore() at the end, so that clip, pen, brush and font don't carry over
    // into the next cell; a branch must therefore leave by break.
    p->save();
    p->setClipRect(r);
    // The skin: alternating rows (transparent without colours), hover and selection.
    if (!alternatingRowColors.isEmpty())
        p->fillRect(r, alternatingRowColors.at(index.row() % alternatingRowColors.size()));
    if (option.state & QStyle::State_Selected)
        p->fillRect(r, selectionColor);
    else if (option.state & QStyle::State_MouseOver)
        p->fillRect(r, rollOverColor);

    const QJsonValue value = row.value(c.key);
    const QString text = InfoTableModel::displayText(value);
    switch (c.cell) {
    case InfoTableColumn::Cell::Content:
        paintContent(p, r, c, row);
        break;
    case InfoTableColumn::Cell::Button: {
        // The colour is looked up in the row, not in the cell, then in the column; without either
        // the button is red.
        const QColor fill = InfoValues::color(row.value("backgroundColor"_L1))
                                .value_or(c.bgColor.value_or(QColor(0xFF, 0, 0)));
        const QRect b = r.adjusted(4, 4, -4, -4);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        p->drawRoundedRect(b, 4, 4);
        paintText(p, b, InfoValues::text(value), c.fontColor.value_or(Qt::white), Qt::AlignCenter);
        break;
    }
    case InfoTableColumn::Cell::Link:
        paintText(p, r, u"Link"_s, textColor, Qt::AlignVCenter | Qt::AlignLeft, true);
        break;
    case InfoTableColumn::Cell::Html:
        m_html->setText(InfoValues::text(value));
        m_html->resize(r.size());
        // DrawChildren alone leaves out the window background, which could cover the row's
        // colours.
        m_html->render(p, r.topLeft(), QRegion(), QWidget::DrawChildren);
        break;
    case InfoTableColumn::Cell::Status:
        if (isSubsection(row))
            p->fillRect(r, SHADE);
        paintText(p, r, text, statusColor(c, text), Qt::AlignVCenter | Qt::AlignLeft);
        break;
    case InfoTableColumn::Cell::Icon: {
        if (isSubsection(row))
            p->fillRect(r, SHADE);
        const int edge = qMin(iconEdge(c), r.height() - 4);
        paintIcon(p, QRect(r.center().x() - edge / 2, r.center().y() - edge / 2, edge, edge), text);
        break;
    }
    case InfoTableColumn::Cell::Plain:
        if (isSubsection(row))
            p->fillRect(r, SHADE);
        paintText(p, r, text, textColor, Qt::AlignVCenter | Qt::AlignLeft);
        break;
    }
    p->restore();
}

void InfoCellDelegate::paintContent(QPainter* p, const QRect& r, const InfoTableColumn& c,
                                    const QJsonObject& row) const
{
    const Content cell = content(c, row);
    if (isSubsection(row) || cell.type == "subsection"_L1)
        p->fillRect(r, SHADE);
    // Painted after the shade, so an opaque fill hides the shade and the selection colour.
    if (cell.fill)
        p->fillRect(r, *cell.fill);
    const bool underline = c.textDecoration == "underline"_L1;
    if (!cell.showsIcon) {
        paintText(p, r, cell.title, cell.text, Qt::AlignVCenter | Qt::AlignLeft, underline);
        return;
    }
    const int edge = iconEdge(c);
    // showsIcon is true only when showIcon is set, so it can be dereferenced here. "1" shows the
    // picture alone; other values that get this far show picture and title together.
    if (*c.showIcon == "1"_L1) {
        paintIcon(p, QRect(r.left() + 6, r.center().y() - edge / 2, edge, edge), cell.icon);
        return;
    }
    const int x = r.center().x() - edge / 2;
    QFontMetrics fm(p->font());
    // The picture sits 5 pixels from the named edge, the title 5 pixels from the opposite one.
    // Other positions put the picture at the left and centre the title over the whole cell.
    if (c.iconPosition == "top"_L1) {
        paintIcon(p, QRect(x, r.top() + 5, edge, edge), cell.icon);
        paintText(p, r.adjusted(0, 0, 0, -5), cell.title, cell.text, Qt::AlignHCenter | Qt::AlignBottom,
                  underline);
    } else if (c.iconPosition == "bottom"_L1) {
        paintIcon(p, QRect(x, r.bottom() - 5 - edge, edge, edge), cell.icon);
        paintText(p, r.adjusted(0, 5, 0, 0), cell.title, cell.text, Qt::AlignHCenter | Qt::AlignTop,
                  underline);
    } else {
        paintIcon(p, QRect(r.left() + 6, r.center().y() - edge / 2, edge, edge), cell.icon);
        paintText(p, r, cell.title, cell.text, Qt::AlignCenter, underline);
    }
}

// Twice the font size plus 12 pixels: size 15 gives a height of 42. The width is 120 while the
// option has none.
QSize InfoCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index)
    return {option.rect.width() > 0 ? option.rect.width() : 120, fontSize * 2 + 12};
}

bool InfoCellDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                   const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease || !index.isValid() ||
        index.column() >= m_model->columnCount())
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    const InfoTableColumn& c = m_model->column(index.column());
    // A copy, so the row handed to cellClicked stays whole even if a listener replaces the model's
    // rows.
    const QJsonObject row = m_model->rows().at(index.row());
    const QJsonValue value = row.value(c.key);
    switch (c.cell) {
    case InfoTableColumn::Cell::Button:
        Q_EMIT cellClicked(row, value, c.key);
        return true;
    case InfoTableColumn::Cell::Icon:
        if (InfoValues::text(value).isEmpty())
            return false;
        Q_EMIT cellClicked(row, value, c.key);
        return true;
    case InfoTableColumn::Cell::Link:
        InfoLinks::openWeb(InfoValues::text(value));
        return true;
    case InfoTableColumn::Cell::Content:
        return contentClick(c, row);
    default:
        return false;
    }
}

// Returns true once type and value make the cell clickable, even when InfoLinks refuses the text
// or the type has no branch here.
bool InfoCellDelegate::contentClick(const InfoTableColumn& c, const QJsonObject& row)
{
    const Content cell = content(c, row);
    if (cell.type.isEmpty() || cell.type == "text"_L1 || !cell.value)
        return false;
    const QString text = InfoValues::text(*cell.value);
    if (cell.type == "call"_L1) {
        InfoLinks::callPhone(text);
    } else if (cell.type == "sms"_L1) {
        InfoLinks::sendSms(text);
    } else if (cell.type == "email"_L1) {
        InfoLinks::sendEmail(text);
    } else if (cell.type == "content"_L1) {
        auto product = std::make_shared<Product>(*cell.value);
        if (!product->product_id.value().isEmpty())
            InfoActions::playProduct(product);
    }
    return true;
}
