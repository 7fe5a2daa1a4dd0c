/*
 * Reads and writes text fields of different kinds through their Qt properties, with casts for the
 * widgets whose own calls differ. The functions keep no state here: setKeyboardOnly leaves its
 * mark on the target itself, and takesText later reads it back. onTap and onEnter turn a field's
 * events into callbacks.
 */
#include "client/components/KeyboardTarget.h"

#include "client/components/TextBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

namespace KeyboardTarget {

// A null target or unknown property gives an invalid QVariant, which converts to an empty string
// or false.
static QVariant read(const QObject* target, const char* name)
{
    return target ? target->property(name) : QVariant();
}

QString pageFor(const QObject* target)
{
    return read(target, "restrict").toString() == QLatin1String("0-9") ? NUMBER_PAGE
                                                                       : LOWERCASE_PAGE;
}

QString text(const QObject* target)
{
    // A plain text area keeps its content under another name.
    if (auto* area = qobject_cast<const QPlainTextEdit*>(target))
        return area->toPlainText();
    return read(target, "text").toString();
}

void setText(QObject* target, const QString& text)
{
    if (auto* area = qobject_cast<QPlainTextEdit*>(target)) {
        // setPlainText resets the cursor and the undo history, so equal text is left alone.
        if (area->toPlainText() != text)
            area->setPlainText(text);
        return;
    }
    if (target)
        target->setProperty("text", text);
}

QString prompt(const QObject* target)
{
    // A prompt that is set but empty still wins; the placeholder serves only where no such
    // property exists.
    const QVariant own = read(target, "prompt");
    return own.isValid() ? own.toString() : read(target, "placeholderText").toString();
}

bool displayAsPassword(const QObject* target)
{
    if (auto* line = qobject_cast<const QLineEdit*>(target))
        return line->echoMode() != QLineEdit::Normal;
    return read(target, "displayAsPassword").toBool();
}

QLineEdit* lineInput(QObject* target)
{
    if (auto* line = qobject_cast<QLineEdit*>(target))
        return line;
    auto* box = qobject_cast<TextBox*>(target);
    return box ? box->textInput() : nullptr;
}

void setKeyboardOnly(QObject* target, bool keyboardOnly)
{
    if (!target)
        return;
    target->setProperty("keyboardOnly", keyboardOnly);
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->setReadOnly(keyboardOnly);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(target))
        area->setReadOnly(keyboardOnly);
    else
        target->setProperty("editable", !keyboardOnly);
}

bool takesText(const QObject* target)
{
    auto* widget = qobject_cast<const QWidget*>(target);
    if (!widget || !widget->isEnabled())
        return false;
    // Must come before the read-only test: setKeyboardOnly makes a line edit read-only, and it
    // would be refused there.
    if (read(target, "keyboardOnly").toBool())
        return true;
    // A missing "editable" is invalid, not false, so such a field passes.
    if (read(target, "editable") == QVariant(false) || read(target, "readOnly").toBool())
        return false;
    return true;
}

namespace {
class TapWatch : public QObject
{
public:
    TapWatch(QWidget* field, std::function<void()> onTap) : QObject(field), m_onTap(std::move(onTap))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            auto* w = static_cast<QWidget*>(watched);
            // Qt sends the release to the pressed widget even after the pointer leaves it; a drag
            // that ends outside is no tap.
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()))
                m_onTap();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

void onTap(QWidget* field, std::function<void()> tapped)
{
    // The field owns the watch as its parent and deletes it.
    if (field && tapped)
        new TapWatch(field, std::move(tapped));
}

void onEnter(QObject* target, QObject* context, std::function<void(const QString&)> commit)
{
    QLineEdit* line = lineInput(target);
    if (!line || !commit)
        return;
    // The text is read from the target at each Enter; the connection ends with the context or the
    // line.
    QObject::connect(line, &QLineEdit::returnPressed, context ? context : line,
                     [target, commit] { commit(text(target)); });
}

} // namespace KeyboardTarget
