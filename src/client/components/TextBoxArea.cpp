/*
 * Keeps the content in m_text and uses the inner editor as its display, showing either the text or
 * bullets. setText() pushes content to the editor through showText(), while typing comes back
 * through onInnerChanged(), which filters and stores it. The editor signals both kinds of change
 * alike, so m_showing marks the area's own writes and breaks the loop.
 */
#include "client/components/TextBoxArea.h"

#include "client/components/TextRestrict.h"
#include "client/skins/TextInputSkin.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

TextBoxArea::TextBoxArea(QWidget* parent)
    : QFrame(parent), m_input(new QPlainTextEdit(this)), m_skin(new TextInputSkin(m_input))
{
    m_input->setObjectName(QStringLiteral("textInput"));
    m_input->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next form field instead of inserting a tab character.
    m_input->setTabChangesFocus(true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 4, 0, 4);
    box->addWidget(m_input);
    connect(m_input, &QPlainTextEdit::textChanged, this, &TextBoxArea::onInnerChanged);
    // Mouse events in a scroll area go to its viewport, not to the editor widget itself.
    m_input->viewport()->installEventFilter(this);
}

void TextBoxArea::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    showText();
    Q_EMIT textChanged(m_text);
}

void TextBoxArea::showText()
{
    // One bullet stands for each UTF-16 unit, so "abc" shows three and a character outside the
    // basic plane shows two.
    const QString shown = m_password ? QString(m_text.size(), QChar(0x2022)) : m_text;
    if (m_input->toPlainText() == shown)
        return;
    m_showing = true;
    m_input->setPlainText(shown);
    m_input->moveCursor(QTextCursor::End);
    m_showing = false;
}

void TextBoxArea::onInnerChanged()
{
    // In password mode the editor holds bullets, which must not be copied over m_text.
    if (m_showing || m_password)
        return;
    const QString typed = m_input->toPlainText();
    const QString accepted = TextRestrict::filter(m_restrict, typed);
    if (accepted != typed) {
        const int cursor = m_input->textCursor().position() - int(typed.size() - accepted.size());
        m_showing = true;
        // setPlainText() puts the cursor at the start, hence the position computed beforehand and
        // clamped to the shorter text.
        m_input->setPlainText(accepted);
        QTextCursor c = m_input->textCursor();
        c.setPosition(qBound(0, cursor, int(accepted.size())));
        m_input->setTextCursor(c);
        m_showing = false;
    }
    if (m_text == accepted)
        return;
    m_text = accepted;
    Q_EMIT textChanged(m_text);
}

void TextBoxArea::setPrompt(const QString& prompt)
{
    if (m_prompt == prompt)
        return;
    m_prompt = prompt;
    m_input->setPlaceholderText(prompt);
    Q_EMIT promptChanged(prompt);
}

void TextBoxArea::setImage(const QString& path)
{
    if (m_image == path)
        return;
    m_image = path;
    Q_EMIT imageChanged(path);
}

void TextBoxArea::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    m_editable = editable;
    // The new m_editable must be stored first, since updateReadOnly() reads the field.
    updateReadOnly();
    Q_EMIT editableChanged(editable);
}

void TextBoxArea::updateReadOnly()
{
    const bool typing = m_editable && !m_password;
    m_input->setReadOnly(!typing);
    m_input->setAttribute(Qt::WA_InputMethodEnabled, typing);
}

void TextBoxArea::setUnderLineBorder(bool on)
{
    if (m_underLine == on)
        return;
    m_underLine = on;
    m_skin->setUnderline(on);
    Q_EMIT underLineBorderChanged(on);
}

void TextBoxArea::setDisplayAsPassword(bool on)
{
    if (m_password == on)
        return;
    m_password = on;
    updateReadOnly();
    // Switching the mode off brings the real text back from m_text, which the bullets never
    // replaced.
    showText();
    Q_EMIT displayAsPasswordChanged(on);
}

void TextBoxArea::setRestrict(const QString& restrict)
{
    if (m_restrict == restrict)
        return;
    m_restrict = restrict;
    Q_EMIT restrictChanged(restrict);
}

bool TextBoxArea::eventFilter(QObject* watched, QEvent* event)
{
    // Sent even when the area is read-only, so a keyboard can still be offered.
    if (watched == m_input->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Q_EMIT tapped();
    return QFrame::eventFilter(watched, event);
}
