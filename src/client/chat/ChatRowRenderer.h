#pragma once

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariantMap>

class IndexView;
class QAbstractItemView;

namespace chat {

// The base of the chat panel's list rows, painted over a ChatListModel: a summary line with
// an optional badge and an optional control at its end; while the row is selected, an
// action line of controls under it. A control calls the panel's operation; the row never
// writes its record.
class ChatRowRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ChatRowRenderer(IndexView* panel, QObject* parent = nullptr);

    // Draws the view's rows with this renderer and follows its selection (the action line
    // comes and goes with it). Call after the view has its model.
    void attach(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What a record shows; a null (empty) record shows nothing.
    virtual QString summary(const QVariantMap& record) const = 0;
    // The badge's text, empty for none.
    virtual QString badge(const QVariantMap& record) const;
    // The captions of the selected row's controls.
    virtual QStringList actionCaptions(const QVariantMap& record) const;
    // The caption of the control at the end of the summary line, shown in every state;
    // empty for none.
    virtual QString trailingCaption(const QVariantMap& record) const;
    // Lines the summary may wrap onto.
    virtual int summaryLines() const { return 1; }
    // Whether a selected row shows the chosen mark after its text.
    virtual bool showsChosenMark() const { return false; }

    // Where the controls of a row drawn in rect lie (for taps and tests).
    QList<QRect> actionRects(const QRect& rect, const QVariantMap& record) const;
    QRect trailingRect(const QRect& rect, const QVariantMap& record) const;

    IndexView* panel() const;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // A control of the action line was pressed on the selected row.
    virtual void onAction(int control, const QModelIndex& index);
    // The control at the end of the summary line was pressed.
    virtual void onTrailing(const QModelIndex& index);
    // Paints what the summary line shows beyond its text (history pictures).
    virtual void paintExtra(QPainter* painter, const QRect& summaryRect,
                            const QVariantMap& record) const;
    // Room kept at the start of the summary line (for a picture).
    virtual int leadingWidth() const { return 0; }

    bool isSelected(const QModelIndex& index) const;
    static QVariantMap recordOf(const QModelIndex& index);
    static QString translated(const QString& key);

private:
    int summaryHeight() const;
    int actionHeight() const;
    void paintButton(QPainter* painter, const QRect& rect, const QString& caption) const;

    QPointer<IndexView> m_panel;
    QPointer<QAbstractItemView> m_view;
};

} // namespace chat
