// Taps on the root container: outside the in-layout keyboard they close it (devices only);
// on the search box they start the search.
#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/keyboard/VirtualKeyboardView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// The parents are searched too, because a press often lands on an inner part, such as the viewport
// of a text edit, and not on the field itself.
bool isTextInput(QObject* o)
{
    for (QObject* p = o; p; p = p->parent())
        if (qobject_cast<TextBox*>(p) || qobject_cast<TextBoxArea*>(p) ||
            qobject_cast<QLineEdit*>(p) || qobject_cast<QTextEdit*>(p) ||
            qobject_cast<QPlainTextEdit*>(p))
            return true;
    return false;
}

// Something counts as tappable if it or a parent is a button or shows the pointing-hand cursor. A
// custom tappable widget needs that cursor to be recognised here.
bool reactsToTaps(QObject* o)
{
    for (QObject* p = o; p; p = p->parent()) {
        if (qobject_cast<QAbstractButton*>(p))
            return true;
        if (auto* w = qobject_cast<QWidget*>(p); w && w->cursor().shape() == Qt::PointingHandCursor)
            return true;
    }
    return false;
}
} // namespace

void MainController::watchKeyboardTaps()
{
    // A filter on the application sees the events of all its widgets, so eventFilter has to narrow
    // them down itself.
    qApp->installEventFilter(this);
    watchSearchField();
}

// Only observes: each path ends in the base filter, which returns false, so the pressed widget
// still gets its event.
bool MainController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !instance)
        return QObject::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !(instance == target || instance->isAncestorOf(target)))
        return QObject::eventFilter(watched, event);
    VirtualKeyboardView* keyboard = instance->virtualKeyboard;
    // The keyboard closes only for a press on something that reacts to taps. A press on plain
    // background, on another text field or on the keyboard itself leaves it open.
    if (isVirtualKeyboard && keyboard->isVisible() && target != keyboard &&
        !keyboard->isAncestorOf(target) && !isTextInput(target) && reactsToTaps(target))
        closeKeyboard();
    QWidget* search = instance->searchBox;
    if (target == search || search->isAncestorOf(target))
        doSearchDialog();
    return QObject::eventFilter(watched, event);
}
