#pragma once

#include "client/info/InfoTableColumn.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QStaticText>
#include <QStyledItemDelegate>

class HTMLLabel;
class InfoTableModel;
class ThumbnailStore;

// Paints every cell of an information table by its column's kind (the grid's one delegate:
// no widget per cell) and acts on clicks: button and icon cells report them, link and
// content cells open what their value names.
class InfoCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Default pictures of the content cell's types.
    static inline const QString CALL_ICON = QStringLiteral("@Embed('kavro/assets/ic-call.png')");
    static inline const QString SMS_ICON = QStringLiteral("@Embed('kavro/assets/ic-sms.png')");
    static inline const QString EMAIL_ICON = QStringLiteral("@Embed('kavro/assets/ic-email.png')");
    static inline const QString CONTENT_ICON =
        QStringLiteral("@Embed('kavro/assets/ic-play-big.png')");

    InfoCellDelegate(InfoTableModel* model, QObject* parent = nullptr);
    ~InfoCellDelegate() override;

    // The grid's text colour and font size.
    QColor textColor{Qt::white};
    int fontSize = 15;
    QColor selectionColor{0x33, 0x33, 0x33};
    QColor rollOverColor{0x77, 0x77, 0x77};
    QList<QColor> alternatingRowColors;
    // The grid lines, drawn by each cell at its right and bottom edge (a line the height of
    // the view costs more to fill than all the cells' short ones).
    QColor gridColor{0x33, 0x33, 0x33, 76};

    // What a content cell works out for a row.
    struct Content
    {
        QString type;
        QString title;
        std::optional<QJsonValue> value;
        QString icon;
        std::optional<QColor> fill;
        QColor text;
        bool showsIcon = false;
    };
    Content content(const InfoTableColumn& column, const QJsonObject& row) const;
    // The status cell's text colour.
    static QColor statusColor(const InfoTableColumn& column, const QString& value);
    static bool isSubsection(const QJsonObject& row);
    int iconEdge(const InfoTableColumn& column) const;
    // The picture of an address, once loaded.
    QImage icon(const QString& address) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

Q_SIGNALS:
    void cellClicked(const QJsonObject& row, const QJsonValue& value, const QString& field);
    void iconLoaded();

private:
    void paintContent(QPainter* p, const QRect& r, const InfoTableColumn& c,
                      const QJsonObject& row) const;
    void paintText(QPainter* p, const QRect& r, const QString& text, const QColor& color,
                   Qt::Alignment align, bool underline = false) const;
    void paintIcon(QPainter* p, const QRect& r, const QString& address) const;
    bool contentClick(const InfoTableColumn& c, const QJsonObject& row);

    InfoTableModel* m_model;
    HTMLLabel* m_html;
    const QStaticText& laidOut(const QString& text) const;

    mutable QFont m_font;
    mutable int m_ascent = 0;
    mutable int m_descent = 0;
    mutable QHash<QString, QStaticText> m_laidOut; // texts laid out in m_font
    ThumbnailStore* m_icons; // one request per address: the icons load side by side
};
