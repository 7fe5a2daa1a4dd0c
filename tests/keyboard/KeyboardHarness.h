/*
 * Gives tests one interface to two keyboards, one placed in a layout and one opened as a pop-up.
 * The constructor builds the one asked for and stores its panel, which handles keys and text for
 * both, and the object that raises its events. Listeners added there fill closes, sent and opens,
 * which a test reads after it has called open(), typed or closed.
 */
#pragma once

// Drives either on-screen keyboard the way its host does, with synthetic clicks.
#include "client/components/KeyboardTarget.h"
#include "foundation/event/PopUpEvent.h"
#include "foundation/event/VirtualKeyboardEvent.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardPanel.h"
#include "client/keyboard/VirtualKeyboardView.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <memory>

enum class Kind
{
    InLayout,
    PopUp
};

// The listeners capture this, so a harness has to stay where it was built; a moved one would leave
// them pointing at the old object.
class KeyboardHarness
{
public:
    explicit KeyboardHarness(Kind kind) : kind(kind)
    {
        root = std::make_unique<QWidget>();
        root->resize(1280, 720);
        if (kind == Kind::InLayout) {
            auto* l = new QVBoxLayout(root.get());
            l->setContentsMargins(0, 0, 0, 0);
            // The stretch takes the free height and pushes the keyboard to the bottom: 720 less
            // 420 leaves 300 pixels above it.
            l->addStretch(1);
            view = new VirtualKeyboardView(root.get());
            view->setFixedHeight(420);
            l->addWidget(view);
            dispatcher = view;
            panel = view->panel();
        } else {
            popup = new VirtualKeyboardGbl(root.get());
            dispatcher = popup;
            panel = popup->panel();
        }
        // The cast is unchecked and relies on onClosed always arriving as a PopUpEvent. The target
        // is read inside the listener, which shows whether it already had the text when the event
        // was raised.
        dispatcher->addEventListener(VirtualKeyboardEvent::onClosed, [this](const Event& e) {
            const auto& c = static_cast<const PopUpEvent&>(e);
            closes.append({c.commit, c.data.value(QStringLiteral("text")).toString(),
                           KeyboardTarget::text(panel->textInputTarget())});
        });
        dispatcher->addEventListener(VirtualKeyboardEvent::onProcessSend, [this](const Event&) {
            sent.append(panel->textInput()->text());
        });
        // The two keyboards announce their opening with different events; both end up in the same
        // counter.
        dispatcher->addEventListener(view ? VirtualKeyboardView::SHOW : PopUpEvent::OPEN,
                                     [this](const Event&) { ++opens; });
        root->show();
        // An unexposed window only gives a warning here, and the test goes on.
        if (!QTest::qWaitForWindowExposed(root.get()))
            qWarning("keyboard test window not exposed");
    }

    // The host's order: send key, target, labels, page, then showing.
    void open(QObject* target, bool withSend = false)
    {
        panel->setDisplaySendButton(withSend);
        // The pop-up opens before it gets its target, whereas the keyboard in the layout is shown
        // last, with everything set.
        if (popup)
            popup->open(root.get(), false);
        panel->setInputTarget(target);
        panel->setEnterText(QStringLiteral("Done"));
        panel->setDisplayAsPassword(KeyboardTarget::displayAsPassword(target));
        panel->setPrompt(KeyboardTarget::prompt(target));
        panel->setCurrentState(KeyboardTarget::pageFor(target));
        if (view)
            view->show();
    }
    // isHidden() looks at the view's own state, so the answer does not depend on whether the
    // window is on screen.
    bool isOpen() const { return view ? !view->isHidden() : popup->isOpen(); }
    void closeDialog()
    {
        if (view)
            view->closeDialog();
        else
            popup->closeDialog();
    }

    QAbstractButton* key(const QString& name) const { return panel->key(name); }
    // Clicks a key by name or label; false when the page has no such key.
    bool press(const QString& name)
    {
        QAbstractButton* b = key(name);
        if (!b)
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }
    // One click per character; " " is the space key.
    void type(const QString& keys)
    {
        // QVERIFY2 returns from type() at the first missing key: the test is marked as failed and
        // the remaining characters are not typed, but the caller continues.
        for (QChar c : keys)
            QVERIFY2(press(c == QLatin1Char(' ') ? QStringLiteral("space") : QString(c)),
                     qPrintable(QString(c)));
    }
    void chinese()
    {
        // Does nothing when the panel is in Chinese already, so repeated calls do not toggle the
        // mode.
        if (panel->ench() != VirtualKeyboardPanel::CHINESE)
            press(QStringLiteral("mode1"));
    }
    QString text() const { return panel->textInput()->text(); }
    int caret() const { return panel->textInput()->cursorPosition(); }
    QStringList candidates() const
    {
        QStringList out;
        // Keys count from 1 and the list from 0, so num(1) becomes entry 0; the list has five
        // entries even when some are blank.
        for (int k = 1; k <= 5; ++k)
            out.append(panel->num(k)->text());
        return out;
    }

    struct Close
    {
        bool commit;
        QString text;
        QString targetText; // the target's text when the event was raised
    };

    Kind kind;
    std::unique_ptr<QWidget> root;
    // Exactly one of view and popup is set, by the constructor, and the methods choose their
    // branch by testing it.
    VirtualKeyboardView* view = nullptr;
    VirtualKeyboardGbl* popup = nullptr;
    EventDispatcher* dispatcher = nullptr;
    VirtualKeyboardPanel* panel = nullptr;
    // Like opens and sent, this grows for the life of the harness and is never cleared here, so a
    // second round adds to the first.
    QList<Close> closes;
    int opens = 0;
    QStringList sent;
};
