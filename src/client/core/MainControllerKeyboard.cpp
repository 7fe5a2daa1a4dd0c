// The client's own keyboards on devices: which field they edit, how they are labelled, the
// callbacks of the opening call, the control bar hidden meanwhile; and the two searches.
#include "client/components/IconButton.h"
#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/media/PlayerControl.h"
#include "client/views/PopUpContainer.h"
#include "client/menu/VideoListView.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "foundation/event/PopUpEvent.h"
#include "foundation/event/VirtualKeyboardEvent.h"
#include "foundation/manager/LanguageManager.h"

#include <QLineEdit>

namespace {
// Label of the enter key when the caller of openKeyboard() gives none.
const QString kDone = QStringLiteral("Done");

// An event of another type gives empty text here and false in committed(), so an unexpected event
// counts as a cancelled entry.
QString closedText(const Event& event)
{
    const auto* closed = dynamic_cast<const PopUpEvent*>(&event);
    return closed ? closed->data.value(QStringLiteral("text")).toString() : QString();
}

bool committed(const Event& event)
{
    const auto* closed = dynamic_cast<const PopUpEvent*>(&event);
    return closed && closed->commit;
}

// Labels and page of a keyboard for its target.
template <class Keyboard>
void setUp(Keyboard* keyboard, QObject* target, bool withSend)
{
    keyboard->setDisplaySendButton(withSend);
    keyboard->setInputTarget(target);
    keyboard->setCurrentState(KeyboardTarget::pageFor(target));
}
} // namespace

// A call while the keyboard is already in use moves it to the new field and relabels it, but that
// call's callbacks are not registered; those of the first call stay in force.
void MainController::openKeyboard(QObject* tapped, const QString& enterText, KeyboardClosed onClosed,
                                  std::function<void(const QString&)> onSend,
                                  std::function<void()> onOpen)
{
    // Without the client's own keyboard the call ends here and no callback runs, so callers need
    // another way to take the text.
    if (!isVirtualKeyboard || !instance)
        return;
    instance->playerControl->btnChannel->setChecked(false);
    VirtualKeyboardView* keyboard = instance->virtualKeyboard;
    // The handles double as the mark that a keyboard session is running; they are emptied only
    // when it closes.
    if (m_keyboardHandles.isEmpty()) {
        // The opening call's callbacks and bar visibility hold until the keyboard closes.
        const bool barShown = MainView::includeInLayout(instance->playerControl) &&
                              !instance->playerControl->isHidden();
        // Registered before show() below, so that onOpen also hears of this opening.
        m_keyboardHandles.append(keyboard->addEventListener(
            VirtualKeyboardView::SHOW,
            [onOpen](const Event&) {
                if (onOpen)
                    onOpen();
            },
            this));
        m_keyboardHandles.append(keyboard->addEventListener(
            VirtualKeyboardEvent::onProcessSend,
            [this, onSend](const Event&) {
                if (!onSend || !instance)
                    return;
                // Sending does not close the keyboard; the focus returns to its input so that
                // typing can go on.
                QLineEdit* input = instance->virtualKeyboard->textInput();
                onSend(input->text());
                input->setFocus();
            },
            this));
        m_keyboardHandles.append(keyboard->addEventListener(
            VirtualKeyboardEvent::onClosed,
            [this, barShown, onClosed](const Event& e) {
                // The list is emptied and the listeners are removed before onClosed runs, so a
                // callback that opens the keyboard again registers a full new set.
                const QList<EventDispatcher::Handle> handles = std::exchange(m_keyboardHandles, {});
                if (instance) {
                    for (EventDispatcher::Handle h : handles)
                        instance->virtualKeyboard->removeEventListener(h);
                    // The bar comes back only if it was showing when the session began; one that
                    // was already hidden stays hidden.
                    if (barShown)
                        instance->setControlBarShown(true);
                }
                if (onClosed)
                    onClosed(committed(e), closedText(e));
            },
            this));
    }
    // Must follow the reading of barShown above, or the bar would be taken as hidden and never
    // return.
    instance->setControlBarShown(false);
    setUp(keyboard, tapped, bool(onSend));
    const QString enter = enterText.isEmpty() ? kDone : enterText;
    keyboard->setEnterText(enter);
    keyboard->setDisplayAsPassword(tapped && KeyboardTarget::displayAsPassword(tapped));
    // Without a field the caller's label doubles as the prompt, so the search shows its word in
    // both places; it stays empty if none was given, unlike the enter key.
    keyboard->setPrompt(tapped ? KeyboardTarget::prompt(tapped) : enterText);
    // A keyboard already on the screen only takes its new target and labels.
    if (!keyboard->isVisible()) {
        keyboard->show();
        keyboard->raise();
    }
}

void MainController::closeKeyboard()
{
    if (instance && instance->virtualKeyboard->isVisible())
        instance->virtualKeyboard->closeDialog();
}

// The keyboard for fields inside dialogs. Unlike openKeyboard(), it ignores a call while it is
// open and does not move to another field.
void MainController::openKeyboardPopUp(QObject* tapped, const QString& enterText,
                                       KeyboardClosed onClosed,
                                       std::function<void(const QString&)> onSend,
                                       std::function<void()> onOpen)
{
    if (!isVirtualKeyboard || !instance || (virtualKeyboard && virtualKeyboard->isOpen()))
        return;
    // Created at the first use and kept for later openings.
    if (!virtualKeyboard)
        virtualKeyboard = new VirtualKeyboardGbl(instance);
    if (m_popUpHandles.isEmpty()) {
        m_popUpHandles.append(virtualKeyboard->addEventListener(
            PopUpEvent::OPEN,
            [onOpen](const Event&) {
                if (onOpen)
                    onOpen();
            },
            this));
        m_popUpHandles.append(virtualKeyboard->addEventListener(
            VirtualKeyboardEvent::onProcessSend,
            [this, onSend](const Event&) {
                if (onSend && virtualKeyboard)
                    onSend(virtualKeyboard->textInput()->text());
            },
            this));
        m_popUpHandles.append(virtualKeyboard->addEventListener(
            VirtualKeyboardEvent::onClosed,
            [this, onClosed](const Event& e) {
                // As in openKeyboard(), the listeners go before the callback, so that onClosed may
                // start a new session.
                for (EventDispatcher::Handle h : std::exchange(m_popUpHandles, {}))
                    virtualKeyboard->removeEventListener(h);
                if (onClosed)
                    onClosed(committed(e), closedText(e));
            },
            this));
    }
    // Sized at each opening, because the root may have changed its size since the last one.
    virtualKeyboard->resize(instance->size());
    virtualKeyboard->setDisplaySendButton(bool(onSend));
    // The OPEN listener above has to be in place before this call for onOpen to run.
    virtualKeyboard->open(instance, false);
    setUp(virtualKeyboard, tapped, bool(onSend));
    // An empty label leaves the enter key as it is; kDone is not put in here.
    if (!enterText.isEmpty())
        virtualKeyboard->setEnterText(enterText);
    virtualKeyboard->setDisplayAsPassword(tapped && KeyboardTarget::displayAsPassword(tapped));
    virtualKeyboard->setPrompt(KeyboardTarget::prompt(tapped));
}

void MainController::closeKeyboardPopUp()
{
    if (virtualKeyboard && virtualKeyboard->isOpen())
        virtualKeyboard->closeDialog();
}

void MainController::doSearchDialog()
{
    if (!instance)
        return;
    const QString search = LanguageManager::instance().getTranslation(QStringLiteral("search"));
    // The field itself is the target, so the text passed on closing is ignored and
    // searchFieldCommitted() reads the field.
    openKeyboard(instance->searchBox, search, [this](bool commit, const QString&) {
        if (commit)
            searchFieldCommitted();
    });
}

void MainController::searchFieldCommitted()
{
    if (!instance)
        return;
    TextBox* box = instance->searchBox;
    const QString text = box->text();
    // An empty field starts no search, but it is still put away and the search button released.
    if (!text.isEmpty()) {
        showVideoList({{QStringLiteral("search_key"), text},
                       {QStringLiteral("title"), QStringLiteral("Search result")},
                       {QStringLiteral("menu_id"), QString()}},
                      false);
        // Cleared after the search has taken the text, so the next search starts empty.
        box->setText(QString());
    }
    box->hide();
    instance->playerControl->btnSearch->setChecked(false);
}

void MainController::watchSearchField()
{
    // Off devices the search field is typed into, and its Enter commits it as the keyboard's
    // enter key does on devices.
    KeyboardTarget::onEnter(instance->searchBox, this, [this](const QString&) {
        // Tested at each Enter, not when wiring, so that a commit on a device comes only through
        // the keyboard and the search does not run twice.
        if (!isVirtualKeyboard)
            searchFieldCommitted();
    });
}

void MainController::showSearchDialog()
{
    if (!instance)
        return;
    if (!isVirtualKeyboard) {
        // No keyboard of the client's own: the search field the toggle shows takes the text.
        instance->searchBox->show();
        instance->searchBox->raise();
        instance->searchBox->textInput()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString search = LanguageManager::instance().getTranslation(QStringLiteral("search"));
    // No field is bound here, so the typed text arrives only through the callback.
    openKeyboard(nullptr, search, [this](bool commit, const QString& text) {
        if (!commit || !instance)
            return;
        if (!text.isEmpty())
            showVideoList({{QStringLiteral("search_key"), text},
                           {QStringLiteral("title"), QStringLiteral("Search result")},
                           {QStringLiteral("menu_id"), QString()}},
                          false);
        instance->playerControl->btnSearch->setChecked(false);
    });
}

void MainController::showVideoList(const QVariantMap& fields, bool showBack)
{
    if (!instance)
        return;
    instance->setCurrentState(MainView::videoListState);
    VideoListView* list = instance->videoListView;
    // Hidden and also taken out of the layout, so that no gap remains where the back button would
    // be.
    list->backContainer->setVisible(showBack);
    MainView::setIncludeInLayout(list->backContainer, showBack);
    // The search text is shown in the list's own field too; fields without a search_key clear what
    // an earlier search left there.
    list->searchKey = fields.value(QStringLiteral("search_key")).toString();
    list->searchInput->setText(list->searchKey);
    list->show();
    list->setMinimize();
    list->getProductList(fields);
}

// Entry for fields that hold no controller: it finds the one of the existing root view and does
// nothing if there is none.
void MainController::hostKeyboard(QObject* field, const QString& enterText)
{
    MainView* root = MainView::existing();
    MainController* host = root ? root->controller() : nullptr;
    // A field that takes no typing (a shown code, a fixed address) opens nothing.
    if (!host || !KeyboardTarget::takesText(field))
        return;
    PopUpContainer* popUp = nullptr;
    // Walks up the parents to the nearest enclosing dialog. A field inside one gets the pop-up
    // keyboard, any other field the one in the root view.
    for (QObject* o = field->parent(); o && !popUp; o = o->parent())
        popUp = qobject_cast<PopUpContainer*>(o);
    if (!popUp) {
        host->openKeyboard(field, enterText);
        return;
    }
    // openKeyboardPopUp() ignores a call while it is open, so the state before it tells whether
    // this call did the opening. Only then is the keyboard tied to the dialog.
    const bool wasOpen = host->virtualKeyboard && host->virtualKeyboard->isOpen();
    host->openKeyboardPopUp(field, enterText);
    if (wasOpen || !host->virtualKeyboard || !host->virtualKeyboard->isOpen())
        return;
    // The keyboard goes with the dialog it was opened for.
    const QMetaObject::Connection link =
        connect(popUp, &PopUpContainer::closed, host, &MainController::closeKeyboardPopUp,
                Qt::SingleShotConnection);
    // If the keyboard closes first, the link to the dialog is cut. Otherwise the dialog's later
    // closing would also close a keyboard opened since then for another field.
    connect(
        host->virtualKeyboard, &PopUpContainer::closed, host, [link] { disconnect(link); },
        Qt::SingleShotConnection);
}
