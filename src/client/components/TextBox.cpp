/*
 * Combines an icon, a caption and a line edit into one field whose content is m_text. User edits
 * arrive through onEdited(), are filtered by the restriction and end in setText(), the same path
 * that callers use. setText() brings the inner field, the stored text and the caption into line
 * before it signals. The other setters return early on an unchanged value, so their signals mean a
 * real change.
 */
#include "client/components/TextBox.h"

#include "client/components/TextRestrict.h"
#include "client/skins/TextInputSkin.h"
#include "client/skins/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

TextBox::TextBox(QWidget* parent)
    : QFrame(parent), m_icon(new QLabel(this)), m_caption(new QLabel(this)),
      m_input(new QLineEdit(this)), m_skin(new TextInputSkin(m_input))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_input->setObjectName(QStringLiteral("textInput"));

    m_icon->setFixedSize(40, 40);
    m_icon->setScaledContents(true);
    m_icon->hide();
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setFont(Theme::font(Theme::FONT_SMALL));
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::textMuted())));
    QSizePolicy keep = m_caption->sizePolicy();
    // The hidden caption keeps its space, so the input does not jump when the first character
    // makes the caption appear.
    keep.setRetainSizeWhenHidden(true);
    m_caption->setSizePolicy(keep);
    m_caption->hide();

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_caption);
    column->addWidget(m_input);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(14);
    row->addWidget(m_icon, 0, Qt::AlignBottom);
    row->addLayout(column, 1);

    // textEdited is sent for user edits but not for QLineEdit::setText(), so writing the field
    // from setText() does not come back here.
    connect(m_input, &QLineEdit::textEdited, this, &TextBox::onEdited);
    m_input->installEventFilter(this);
}

void TextBox::setText(const QString& text)
{
    // Written only when different, because QLineEdit::setText() moves the cursor to the end. The
    // restriction is not applied to text set by a caller.
    if (m_input->text() != text)
        m_input->setText(text);
    if (m_text == text)
        return;
    m_text = text;
    updateCaption();
    Q_EMIT textChanged(m_text);
}

void TextBox::onEdited(const QString& typed)
{
    QString accepted = TextRestrict::filter(m_restrict, typed);
    // With restriction "0-9", typing "a" into "123" after the 2 gives "12a3" and cursor 3; one
    // character is dropped, so the cursor returns to 2.
    if (accepted != typed) {
        // Drop what the restriction refuses and keep the cursor where the user was typing.
        const int cursor = m_input->cursorPosition() - int(typed.size() - accepted.size());
        m_input->setText(accepted);
        m_input->setCursorPosition(qMax(0, cursor));
    }
    // If the whole edit was refused, the text equals m_text and no textChanged follows.
    setText(accepted);
}

void TextBox::setPrompt(const QString& prompt)
{
    if (m_prompt == prompt)
        return;
    m_prompt = prompt;
    m_input->setPlaceholderText(prompt);
    updateCaption();
    Q_EMIT promptChanged(prompt);
}

void TextBox::setImage(const QString& path)
{
    if (m_image == path)
        return;
    m_image = path;
    const QPixmap pm(path);
    m_icon->setPixmap(pm);
    // An empty or unreadable path gives a null pixmap, which hides the icon; imageChanged is still
    // sent because the path did change.
    m_icon->setVisible(!pm.isNull());
    Q_EMIT imageChanged(path);
}

void TextBox::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    m_editable = editable;
    // Read-only also keeps the system's own keyboard away.
    m_input->setReadOnly(!editable);
    m_input->setAttribute(Qt::WA_InputMethodEnabled, editable);
    Q_EMIT editableChanged(editable);
}

void TextBox::setUnderLineBorder(bool on)
{
    if (m_underLine == on)
        return;
    m_underLine = on;
    m_skin->setUnderline(on);
    Q_EMIT underLineBorderChanged(on);
}

void TextBox::setDisplayAsPassword(bool on)
{
    if (m_password == on)
        return;
    m_password = on;
    m_input->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    Q_EMIT displayAsPasswordChanged(on);
}

void TextBox::setRestrict(const QString& restrict)
{
    if (m_restrict == restrict)
        return;
    // Text already in the field is not filtered again; the new restriction applies from the next
    // user edit.
    m_restrict = restrict;
    Q_EMIT restrictChanged(restrict);
}

void TextBox::updateCaption()
{
    // The hint moves above the field once the field holds text.
    m_caption->setText(m_prompt);
    m_caption->setVisible(!m_prompt.isEmpty() && !m_text.isEmpty());
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    // The inner field handles its own mouse events, so taps on it are caught here. A release
    // outside the field, after dragging away, is not a tap.
    if (watched == m_input && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && m_input->rect().contains(me->position().toPoint()))
            Q_EMIT tapped();
    }
    return QFrame::eventFilter(watched, event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Covers the rest of the frame, such as its margins and the icon.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    QFrame::mouseReleaseEvent(event);
}
