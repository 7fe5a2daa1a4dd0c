/*
 * Displays HTML as a passive label that grows with its text instead of scrolling. A private
 * document class and the widget's own override both answer resource requests with blanks. The
 * height depends on the width, so a new text or a resize makes the layout ask for the size again,
 * and heightForWidth works it out.
 */
#include "client/components/HTMLLabel.h"

#include "client/skins/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>
#include <cmath>
#include <memory>

namespace {
// Stands in for every picture the HTML names, so no broken-image mark shows either.
QVariant emptyResource(int type)
{
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return {};
}

// A document that resolves no resource: what a server's HTML names stays unloaded.
class ClosedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl&) override { return emptyResource(type); }
};
} // namespace

HTMLLabel::HTMLLabel(QWidget* parent) : QTextEdit(parent)
{
    // Comes first, since the undo setting and the margin below act on the document in place at
    // that time. The label is its parent and frees it.
    setDocument(new ClosedDocument(this));
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without scroll bars a long unbroken word would be cut off, so it may break anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("HTMLLabel { background: transparent; color: %1; }")
                      .arg(Theme::css(Theme::text())));
    setFont(Theme::font(Theme::FONT_BODY));
    document()->setDocumentMargin(0);
}

void HTMLLabel::setText(const QString& html)
{
    // Kept apart because QTextEdit would give back its own rewritten HTML, not the text that was
    // set.
    m_text = html;
    if (html.isEmpty())
        clear();
    else
        setHtml(html);
    updateGeometry();
}

QVariant HTMLLabel::loadResource(int type, const QUrl&)
{
    return emptyResource(type);
}

int HTMLLabel::heightForWidth(int width) const
{
    // Measured on a copy, so asking for another width does not disturb the layout on screen. The
    // result is rounded up, 40.2 to 41, to keep the last line whole.
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(width);
    return int(std::ceil(doc->size().height()));
}

QSize HTMLLabel::sizeHint() const
{
    // 400 stands in while the widget has no width.
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void HTMLLabel::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    updateGeometry();
}
