#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <optional>

// The row of a drop-down list whose label background, text colour and text size the
// list's creator chooses (one renderer serves every row of its list). It paints no hover
// or selection fill of its own; a selected row draws its label at opacity 0.8.
class ItemSimpleRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemSimpleRenderer(QObject* parent = nullptr);

    // Each unset until the creator sets it.
    void setBgColor(std::optional<QColor> color) { m_bgColor = std::move(color); }
    // A 24-bit RGB number.
    void setFontColor(std::optional<quint32> rgb) { m_fontColor = rgb; }
    void setFontSize(std::optional<int> pixels) { m_fontSize = pixels; }

    // "normal", "hovered" or "selected".
    static QString state(const QStyleOptionViewItem& option);

    struct LabelStyle
    {
        std::optional<QColor> background; // none: the list shows through
        QColor color;
        QFont font;
        qreal opacity = 1.0;
    };
    // The label's look for a row: a row with an item has its own light grey background
    // and black text; the creator's choices win over both; the text size is the
    // creator's or the list's.
    LabelStyle labelStyle(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::optional<QColor> m_bgColor;
    std::optional<quint32> m_fontColor;
    std::optional<int> m_fontSize;
};
