// Every text field of every screen the shell makes takes text on both roads: on a device its
// tap opens the client's keyboard (in the layout, or over the pop-up that holds it) and Done
// hands the text to the field's consumer; on the desktop typing and Enter do the same. The
// fields are found on each screen as it stands, so a new field is covered without a new row.
#include "PlanWizard.h"
#include "StandinFixture.h"
#include "UserMenuTestSupport.h"
#include "client/account/CustomerMenuView.h"
#include "client/account/LoginHotelDialog.h"
#include "client/account/PaymentDialog.h"
#include "client/account/PopupArmyView.h"
#include "client/chat/ChatMessage.h"
#include "client/chat/IndexView.h"
#include "client/components/IconButton.h"
#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/components/TextBoxArea.h"
#include "client/components/TextRestrict.h"
#include "client/info/CustomPlayerView.h"
#include "client/info/FlightInfoDialog.h"
#include "client/info/FormRegistrasiView.h"
#include "client/info/TicketInfoDialog.h"
#include "client/keyboard/VirtualKeyboardGbl.h"
#include "client/keyboard/VirtualKeyboardPanel.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "client/media/PlayerControl.h"
#include "client/menu/VideoListView.h"
#include "client/views/PopUpContainer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

// A screen as the shell shows it: the widget its fields are searched in, and what the test
// made itself (a dialog) to drop afterwards.
struct Shown
{
    // Null means that the screen could not be made, and the test then fails with the row's name.
    QWidget* screen = nullptr;
    // Null for screens that belong to the shell. Shared ownership lets Shown be copied, and the
    // pointer still destroys a dialog as its real type.
    std::shared_ptr<QWidget> owned;
};
using Show = std::function<Shown(MainView*)>;

// Hands out the same dialog twice: as the widget to search, and as the owner that keeps it open
// while its fields are tried.
template <class Dialog> Shown dialog(MainView* root)
{
    auto d = std::make_shared<Dialog>(root);
    d->open(root, false);
    return {d.get(), d};
}

Shown planWizardFields(MainView* root)
{
    std::shared_ptr<QWidget> w = planWizard(root);
    return {w.get(), w};
}

// Matches by type, derived classes included. A TextBox and the line edit inside it both match, so
// callers also need partOfAnotherControl() to avoid counting one field twice.
bool isField(QWidget* w)
{
    if (qobject_cast<TextBox*>(w) || qobject_cast<TextBoxArea*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
        return true;
    // A rich-text view that takes typing; the read-only ones are labels.
    auto* rich = qobject_cast<QTextEdit*>(w);
    return rich && !rich->isReadOnly();
}

// The inner inputs of the client's fields, of the keyboards and of lists and spin boxes are
// part of those controls, not fields of their own.
bool partOfAnotherControl(QWidget* w, QWidget* screen)
{
    // Starts at the parent, so a field never rules itself out, and goes up to and including the
    // screen. For a QLineEdit inside a TextBox the first matching ancestor ends the search, and
    // only the TextBox stays in the list.
    for (QWidget* p = w->parentWidget(); p && p != screen->parentWidget(); p = p->parentWidget())
        if (qobject_cast<TextBox*>(p) || qobject_cast<TextBoxArea*>(p) ||
            qobject_cast<VirtualKeyboardView*>(p) || qobject_cast<VirtualKeyboardGbl*>(p) ||
            qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

// Fields of the screen; for the root container only its own, not those of its panels.
QList<QWidget*> fieldsOf(QWidget* screen, bool ownOnly)
{
    QList<QWidget*> fields;
    // The panels are children of the root container, so a full search there would collect their
    // fields too; those are covered by rows of their own.
    const auto found = ownOnly ? screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)
                               : screen->findChildren<QWidget*>();
    for (QWidget* w : found)
        if (isField(w) && !partOfAnotherControl(w, screen))
            fields.append(w);
    return fields;
}

// Shows the field as a viewer would reach it: its pages brought forward, its groups shown.
void reveal(QWidget* field, QWidget* screen)
{
    // Climbs from the field to the screen and opens each level on the way, since a single hidden
    // ancestor is enough to keep the field out of reach.
    QWidget* w = field;
    while (w && w != screen) {
        QWidget* parent = w->parentWidget();
        // A page must be made current, not just shown: the stack hides its other pages when it
        // switches, while a bare show() would leave two pages visible. Stacks occur both as a
        // widget and as a bare layout, hence the two branches.
        if (auto* stack = qobject_cast<QStackedWidget*>(parent))
            stack->setCurrentWidget(w);
        else if (auto* pages = parent ? qobject_cast<QStackedLayout*>(parent->layout()) : nullptr;
                 pages && pages->indexOf(w) >= 0)
            pages->setCurrentWidget(w);
        else if (!w->isVisibleTo(parent))
            w->show();
        w = parent;
    }
    screen->show();
    screen->raise();
    // The pages and groups just shown are laid out before a viewer can tap them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Runs what is still queued after the forced layout, so the click that follows meets the field
    // in its final place.
    QCoreApplication::processEvents();
}

// Where a viewer taps (and types into) the field.
QWidget* inputOf(QWidget* field)
{
    // The client's own fields wrap a Qt input. Key events have to go to that inner widget, while
    // KeyboardTarget works with the outer field.
    if (auto* box = qobject_cast<TextBox*>(field))
        return box->textInput();
    if (auto* area = qobject_cast<TextBoxArea*>(field))
        return area->findChild<QPlainTextEdit*>();
    return field;
}

QWidget* tapTarget(QWidget* field)
{
    QWidget* input = inputOf(field);
    // A scroll area, such as a plain text edit, gets its mouse events on the viewport, so a click
    // sent to the area itself would miss it. Keys still go to the area, which is why this is kept
    // apart from inputOf().
    if (auto* area = qobject_cast<QAbstractScrollArea*>(input))
        return area->viewport();
    return input;
}

// Decides which keyboard a tap must open: a pop-up container anywhere between the field and the
// root calls for the pop-up keyboard, anything else for the one in the layout.
bool inPopUp(QWidget* field, QWidget* root)
{
    for (QWidget* p = field; p && p != root; p = p->parentWidget())
        if (qobject_cast<PopUpContainer*>(p))
            return true;
    return false;
}

} // namespace

// Each row names a road, device or desktop, and a screen. The test shows the screen, collects its
// fields, and for each one taps, types, finishes with Done or Enter and asks delivered() what
// arrived.
class TestTextEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> standin;
    MainView* root = nullptr;
    MainController* controller() const { return root->controller(); }
    VirtualKeyboardGbl* popUpKeyboard() const { return controller()->virtualKeyboard; }
    // The controller may have no pop-up keyboard yet, so the pointer is tested before use.
    bool popUpOpen() const { return popUpKeyboard() && popUpKeyboard()->isOpen(); }
    // Both keyboards count, so a field that opens the wrong one is noticed as well.
    bool anyKeyboardShown() const { return root->virtualKeyboard->isVisible() || popUpOpen(); }

    // Reports a missing key to the caller, which knows the field's name for the message. A QVERIFY
    // here would leave only this helper.
    static bool typeOnKeys(VirtualKeyboardPanel* panel, const QString& keys)
    {
        for (QChar c : keys) {
            QAbstractButton* key = panel->key(QString(c));
            if (!key)
                return false;
            QTest::mouseClick(key, Qt::LeftButton);
        }
        return true;
    }

    // What the field's consumer got: the product list searched for a search field, the
    // field's own text for the others.
    QString delivered(QWidget* field) const
    {
        const QString name = field->objectName();
        VideoListView* list = root->videoListView;
        // The root's search box must also switch to the product list. If it did not, the result is
        // empty and cannot match the typed text.
        if (name == u"searchBox"_s)
            return root->currentState() == MainView::videoListState ? list->searchKey : QString();
        if (name == u"searchKey"_s) {
            // For the list's own search field the request parameters must agree with the input
            // too: after "abc" both search_key and the input hold "abc", and only then is the
            // list's search key returned.
            const QVariantMap sent = list->params();
            return sent.value(u"search_key"_s).toString() == list->searchInput->text()
                       ? list->searchKey
                       : QString();
        }
        return KeyboardTarget::text(field);
    }

private Q_SLOTS:
    void init()
    {
        freshStart();
        standin = std::make_unique<StandinFixture>();
        // Without the referral feature: its start-up pop-up would hold the keys.
        setEdition({u"payment_type"_s, u"enabled_parental"_s});
        signIn();
        root = openRoot();
    }
    void cleanup()
    {
        closeRoot();
        standin.reset();
        // Desktop rows switch this static flag off, so it is put back for whatever runs next.
        MainController::isVirtualKeyboard = true;
    }

    void everyFieldTakesText_data()
    {
        QTest::addColumn<bool>("device");
        QTest::addColumn<Show>("show");
        // Each screen is described once and turned into two rows at the end, so both roads always
        // cover the same list.
        QList<QPair<QString, Show>> screens;
        screens.append({u"root"_s, [](MainView* r) {
                            r->playerControl->btnSearch->setChecked(true);
                            return Shown{r};
                        }});
        screens.append({u"product list"_s, [](MainView* r) {
                            r->controller()->showVideoList(
                                {{u"menu_id"_s, u"7"_s}, {u"title"_s, u"Movies"_s}}, true);
                            return Shown{r->videoListView};
                        }});
        // The lambdas capture the state by value: they run long after this loop, when the list it
        // walks over is gone.
        for (const QString& state :
             {CustomerMenuView::profileState, CustomerMenuView::paymentTypeState,
              CustomerMenuView::myactivityState, CustomerMenuView::myPromoState,
              CustomerMenuView::settingState, CustomerMenuView::aboutState,
              CustomerMenuView::parentalState, CustomerMenuView::myCartState,
              CustomerMenuView::invitationUserState})
            screens.append({u"user menu "_s + state, [state](MainView* r) {
                                r->playerControl->btnUser->setChecked(true);
                                r->customerMenuView->setCurrentState(state);
                                return Shown{r->customerMenuView->shownScreen()};
                            }});
        screens.append({u"chat panel"_s, [](MainView* r) {
                            r->playerControl->btnChat->setChecked(true);
                            return Shown{r->chatComponent};
                        }});
        screens.append({u"conversation"_s, [](MainView* r) {
                            r->playerControl->btnChat->setChecked(true);
                            r->chatComponent->openChatMessage(u"a2"_s, u"demo2@chat.test"_s,
                                                              u"Demo Two"_s);
                            return Shown{r->chatComponent->openedChatMessageView()};
                        }});
        for (const QString& state :
             {CustomPlayerView::fidsState, CustomPlayerView::myFlightState,
              CustomPlayerView::infoPentingState, CustomPlayerView::laporState,
              CustomPlayerView::datagridState, CustomPlayerView::kartuState,
              CustomPlayerView::formState, CustomPlayerView::inboxState,
              CustomPlayerView::antrianState})
            screens.append({u"information "_s + state, [state](MainView* r) {
                                // Shown first, because nothing else in these rows opens the
                                // information panel, and a state change by itself would be no
                                // proof that it is on screen.
                                r->customPlayer->show();
                                r->customPlayer->setCurrentState(state);
                                return Shown{r->customPlayer->currentView()};
                            }});
        // A server-described form with each kind of text control.
        screens.append({u"information server form"_s, [](MainView* r) {
                            r->customPlayer->show();
                            r->customPlayer->setCurrentState(CustomPlayerView::formState);
                            FormRegistrasiView* form = r->customPlayer->formRegistrasi;
                            // The form's fields come with the server's answer, so they are waited
                            // for. On a timeout the empty Shown makes the row fail by name,
                            // instead of passing with no fields to try.
                            form->getDataForm(u"type_form_registrasi"_s);
                            if (!QTest::qWaitFor([form] { return !form->fieldsArray.isEmpty(); }, 10000))
                                return Shown{};
                            // Only the group built from the server's answer is searched; the rest
                            // of the form view has its own row.
                            return Shown{form->groupDynamicData};
                        }});
        screens.append({u"referral pop-up"_s, [](MainView* r) {
                            // init() leaves the referral feature out of the edition, so the pop-up
                            // is asked for explicitly here. If none was made, value(0) gives null
                            // and the row fails by name.
                            r->controller()->showInputReferralCodeDialog();
                            return Shown{r->findChildren<PopupArmyView*>().value(0)};
                        }});
        screens.append({u"hotel sign-in"_s, &dialog<LoginHotelDialog>});
        screens.append({u"purchase"_s, &dialog<PaymentDialog>});
        screens.append({u"plan wizard"_s, &planWizardFields});
        screens.append({u"ticket info"_s, &dialog<TicketInfoDialog>});
        screens.append({u"flight info"_s, &dialog<FlightInfoDialog>});
        // Device rows have to come first: they record which fields take text, and the desktop rows
        // compare themselves with that record.
        for (bool device : {true, false})
            for (const auto& [name, show] : screens)
                QTest::newRow(qPrintable((device ? u"device: "_s : u"desktop: "_s) + name))
                    << device << show;
    }

    void everyFieldTakesText()
    {
        QFETCH(bool, device);
        QFETCH(Show, show);
        // Set before the screen is made, so that the screen is built and tapped under the same
        // setting.
        MainController::isVirtualKeyboard = device;
        // Cuts the road off the row's name: "device: chat panel" and "desktop: chat panel" both
        // give "chat panel", so the two rows build the same key for a field.
        const QString screenName = QString::fromLatin1(QTest::currentDataTag()).section(u": "_s, 1);
        // Kept for the whole function, as it may be the only owner of the dialog whose fields are
        // being tried.
        const Shown shown = show(root);
        QVERIFY2(shown.screen, qPrintable(screenName + u": the shell made no screen"_s));
        const QList<QWidget*> fields = fieldsOf(shown.screen, shown.screen == root);
        QStringList roads;
        for (QWidget* field : fields) {
            const QString name = field->objectName();
            const QString where = screenName + u" / "_s + (name.isEmpty() ? u"(unnamed "_s +
                                  QString::fromLatin1(field->metaObject()->className()) + u")"_s
                                                                              : name);
            // The object name identifies the field in reports, in the comparison of the two roads
            // and in delivered(), so a field without one fails even if typing works.
            QVERIFY2(!name.isEmpty(), qPrintable(where + u": a field without an object name"_s));
            reveal(field, shown.screen);
            // Both keyboards are closed before each field, so that one seen after the click was
            // opened by this click.
            controller()->closeKeyboard();
            controller()->closeKeyboardPopUp();
            const bool takes = KeyboardTarget::takesText(field);
            // Taken before anything is changed, as a field that takes no text must still hold it
            // after the typing.
            const QString before = KeyboardTarget::text(field);
            // Letters, or digits: on a device as its keyboard's page offers, on the desktop as
            // the field's restriction accepts.
            const bool digits = device ? KeyboardTarget::pageFor(field) == KeyboardTarget::NUMBER_PAGE
                                       : TextRestrict::filter(field->property("restrict").toString(),
                                                              u"abc"_s)
                                             .isEmpty();
            // A field whose number page opens gets "123", since letter keys cannot be counted on
            // there. On the desktop, a restriction that filters "abc" down to nothing leads to the
            // same choice.
            const QString typed = digits ? u"123"_s : u"abc"_s;
            // Only fields that take text are emptied; clearing a fixed one would spoil the
            // comparison with before.
            if (takes)
                KeyboardTarget::setText(field, QString());
            QTest::mouseClick(tapTarget(field), Qt::LeftButton);

            // A field takes text on both roads or on neither.
            static QHash<QString, bool> takesOnDevice;
            // The table is static because each row is a separate call of this function. When a
            // desktop row is run alone the table has no entry, and the comparison is skipped.
            if (device)
                takesOnDevice.insert(where, takes);
            else if (takesOnDevice.contains(where))
                QVERIFY2(takesOnDevice.value(where) == takes,
                         qPrintable(where + u": takes text on one road only"_s));
            if (!takes) {
                QVERIFY2(!anyKeyboardShown(), qPrintable(where + u": takes no text, yet a keyboard opened"_s));
                // Typing goes straight to the inner input, past the keyboards, so a fixed field
                // has to refuse plain key events too.
                QTest::keyClicks(inputOf(field), typed);
                QVERIFY2(KeyboardTarget::text(field) == before,
                         qPrintable(where + u": takes no text, yet typing changed it"_s));
                roads.append(where + u": fixed"_s);
                continue;
            }
            // On a device the whole text must arrive, since the keys offered are the ones the
            // field asked for. The desktop branch replaces this with what the field accepted.
            QString expected = typed;
            if (device) {
                const bool popUp = inPopUp(field, root);
                // An open keyboard is not enough: its target must be this very field, or the keys
                // would fill another one.
                const bool reached = popUp ? popUpOpen() && popUpKeyboard()->textInputTarget() == field
                                           : root->virtualKeyboard->isVisible() &&
                                                 root->virtualKeyboard->textInputTarget() == field;
                QVERIFY2(reached, qPrintable(where + (popUp ? u": its tap opens no pop-up keyboard"_s
                                                            : u": its tap opens no keyboard"_s)));
                VirtualKeyboardPanel* panel =
                    popUp ? popUpKeyboard()->panel() : root->virtualKeyboard->panel();
                QVERIFY2(typeOnKeys(panel, typed), qPrintable(where + u": keys missing"_s));
                // Done must do two things, close the keyboard and pass the text on; the second is
                // checked after the branch by delivered().
                QTest::mouseClick(panel->key(u"done"_s), Qt::LeftButton);
                QVERIFY2(!anyKeyboardShown(), qPrintable(where + u": Done left the keyboard open"_s));
                roads.append(where + (popUp ? u": pop-up keyboard"_s : u": in-layout keyboard"_s));
            } else {
                QVERIFY2(!anyKeyboardShown(), qPrintable(where + u": a keyboard opened on the desktop"_s));
                QWidget* input = inputOf(field);
                // With a field limited to two characters, "abc" would leave "ab", and "ab" is then
                // what its consumer must receive.
                QTest::keyClicks(input, typed);
                // What the field shows of it (a field may take fewer characters).
                expected = KeyboardTarget::text(field);
                // Needed for the final check as well: delivered() returns an empty string for a
                // search that never ran, and that would match an empty expectation.
                QVERIFY2(!expected.isEmpty(), qPrintable(where + u": typing does not reach it"_s));
                // Enter is sent to single-line inputs only. In a multi-line edit it would add a
                // line break, and the text would no longer equal what was read above.
                if (qobject_cast<QLineEdit*>(input))
                    QTest::keyClick(input, Qt::Key_Return);
                roads.append(where + u": typed, Enter"_s);
            }
            QVERIFY2(delivered(field) == expected,
                     qPrintable(where + u": the text did not reach its consumer (got \""_s +
                                delivered(field) + u"\")"_s));
        }
        // Reached only when every field has passed, because a failed QVERIFY2 returns at once. The
        // log then lists each field with the road its text took.
        for (const QString& line : roads)
            qInfo().noquote() << line;
    }
};

QTEST_MAIN(TestTextEntry)
#include "tst_TextEntry.moc"
