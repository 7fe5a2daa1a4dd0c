#include "components/HTMLLabel.h"

#include "skins/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace {
// A document that resolves no resource: what a server's HTML names stays unloaded.
class ClosedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};
} // namespace

HTMLLabel::HTMLLabel(QWidget* parent) : QTextEdit(parent)
{
    setDocument(new ClosedDocument(this));
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    m_text = html;
    if (html.isEmpty())
        clear();
    else
        setHtml(html);
    updateGeometry();
}

QVariant HTMLLabel::loadResource(int, const QUrl&)
{
    return {};
}

int HTMLLabel::heightForWidth(int width) const
{
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(width);
    return int(std::ceil(doc->size().height()));
}

QSize HTMLLabel::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void HTMLLabel::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    updateGeometry();
}
