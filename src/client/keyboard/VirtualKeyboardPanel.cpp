/*
 * Holds the on-screen keys, the text input above them and the Chinese candidate row. A key press
 * arrives in onKey, which either edits the input or, while composing, feeds the composition, whose
 * chosen character is then inserted. Each insertion or deletion in the input is copied at once to
 * the target object, so the target follows the typing without waiting for the done key. Page and
 * mode are kept apart: the page picks the keys shown, the mode picks Latin or Chinese, and
 * applyState draws both.
 */
#include "client/keyboard/VirtualKeyboardPanel.h"

#include "client/components/KeyboardTarget.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/CharacterDictionary.h"
#include "client/skins/Theme.h"
#include "client/skins/VirtualKeyboardButtonSkin.h"
#include "foundation/util/Trace.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Guards writes to the target: null, or an object without a declared or dynamic text property, is
// left alone.
bool hasTextProperty(const QObject* o)
{
    // A plain text area holds its text under another name; KeyboardTarget reads it.
    return o && (qobject_cast<const QPlainTextEdit*>(o) || o->metaObject()->indexOfProperty("text") >= 0 ||
                 o->dynamicPropertyNames().contains("text"));
}
} // namespace

VirtualKeyboardPanel::VirtualKeyboardPanel(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_top(new QWidget(this)), m_input(new QLineEdit(m_top)),
      m_keys(new QWidget(this)), m_stack(new QStackedWidget(m_keys)),
      m_chinese(CharacterDictionary::instance())
{
    // The keys never take the focus from the text: the arrows move a key cursor instead.
    setProperty("keyCursor", true);
    setAttribute(Qt::WA_StyledBackground, false);
    buildTop();

    auto* keysLayout = new QVBoxLayout(m_keys);
    keysLayout->setContentsMargins(0, 0, 0, 0);
    keysLayout->addWidget(m_stack);
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(m_stack);
        auto* rows = new QVBoxLayout(page);
        rows->setContentsMargins(0, 0, 0, 0);
        // keyRowHeight subtracts this same spacing of 6 between rows; the two must change
        // together.
        rows->setSpacing(6);
        m_stack->addWidget(page);
    }
    // applyState relies on this order: index 0 letters, 1 symbols, 2 numbers.
    buildLetters(m_stack->widget(0));
    buildSymbols(m_stack->widget(1));
    buildNumber(m_stack->widget(2));
    m_keys->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 10, 24, 10);
    outer->setSpacing(8);
    outer->addWidget(m_top);
    outer->addWidget(m_keys, 1);

    // These last three calls walk the keys made by the builders above, so they have to follow
    // them.
    setKeyFontSize(25);
    applyState();
    showCandidates();
}

void VirtualKeyboardPanel::computeKeySize(int width, int keyAreaHeight)
{
    // Only the first call counts; later ones keep the size.
    if (m_sized)
        return;
    m_sized = true;
    // A width of 1920 gives 192 - 9 = 183 for each key.
    m_buttonWidth = width / 10 - 9;
    m_buttonHeight = keyAreaHeight / 4;
    focusInput();
    // Puts the cursor behind the text without selecting it, so the next key appends.
    m_input->end(false);
    updateGeometry();
}

int VirtualKeyboardPanel::keyRowHeight(int height) const
{
    const QMargins m = layout()->contentsMargins();
    const int rows = 4;
    const int spacing = 6 * (rows - 1);
    // Height 400 with vertical margins of 10 each, a layout spacing of 8, a top group of 50 and
    // row gaps of 18 leaves 304, or 76 for each of the four rows. A low panel stops at
    // MIN_KEY_HEIGHT.
    const int keys = height - m.top() - m.bottom() - layout()->spacing() -
                     m_top->sizeHint().height() - spacing;
    return qMax(MIN_KEY_HEIGHT, keys / rows);
}

void VirtualKeyboardPanel::setKeyFontSize(int pixels)
{
    const QFont f = Theme::font(qMax(10, pixels), true);
    for (const Key& k : std::as_const(m_keyList))
        k.button->setFont(f);
    // The send key's font is capped: 48 pixels for the keys gives it 30.
    m_send->setFont(Theme::font(qMax(10, qMin(pixels, 30)), true));
    m_prev->setFont(Theme::font(40, true));
    m_next->setFont(Theme::font(40, true));
}

// Page and mode.

bool VirtualKeyboardPanel::isLetterPage() const
{
    return m_state == LOWERCASE || m_state == UPPERCASE;
}

void VirtualKeyboardPanel::setCurrentState(const QString& page)
{
    if (page != LOWERCASE && page != UPPERCASE && page != SYMBOL1 && page != SYMBOL2 &&
        page != NUMBER) {
        qCWarning(lcTrace) << "Keyboard: no page" << page;
        return;
    }
    // Asking for the page already shown emits no signal.
    if (m_state == page)
        return;
    // The state is set first because applyState reads it; the signal goes last, so listeners find
    // the keys already relabelled.
    m_state = page;
    applyState();
    Q_EMIT stateChanged(page);
}

void VirtualKeyboardPanel::applyState()
{
    const bool upper = m_state == UPPERCASE;
    m_stack->setCurrentIndex(isLetterPage() ? 0 : m_state == NUMBER ? 2 : 1);
    // The label is also what the key types: onKey inserts the button's text, so changing its case
    // changes the input.
    for (QPushButton* b : std::as_const(m_letterKeys))
        b->setText(upper ? b->text().toUpper() : b->text().toLower());
    // Both symbol pages share one set of buttons and differ only in their labels.
    for (int i = 0; i < m_symbolKeys.size(); ++i)
        m_symbolKeys[i]->setText(symbolLabel(m_state == SYMBOL2, i));
    m_swap->setText(m_state == SYMBOL2 ? QStringLiteral("123") : QStringLiteral("#+="));
    m_shift->setChecked(upper);
    m_shift->setText(upper ? QStringLiteral("SHIFT") : QStringLiteral("shift"));
    // The key of the mode in use is drawn in the accent.
    for (QPushButton* b : std::as_const(m_modeKeys))
        b->findChild<VirtualKeyboardButtonSkin*>()->setAccent(
            (b->objectName() == QLatin1String("mode2")) == (m_ench == CHINESE));
    m_candidateRow->setVisible(m_ench == CHINESE);
}

// The composition sends no signal of its own, so this has to be called after each change to it.
void VirtualKeyboardPanel::showCandidates()
{
    m_charId->setText(m_chinese.composition());
    for (int k = 1; k <= ChineseCandidates::PAGE_SIZE; ++k) {
        const QString c = m_chinese.candidate(k);
        m_nums[k - 1]->setText(c); // a blank key still ends the composition
    }
    m_prev->setEnabled(m_chinese.page() > 0);
    // The same test as in nextPage: 7 candidates enable the key on page 0 (7 > 5) but not on page
    // 1 (7 < 10).
    m_next->setEnabled(m_chinese.filterChar().size() >
                       qsizetype(m_chinese.page() + 1) * ChineseCandidates::PAGE_SIZE);
}

// Keys.

void VirtualKeyboardPanel::onKey(const Key& key)
{
    switch (key.role) {
    case Role::Char:
        if (composes()) {
            // A full input takes no new letters into the composition, since the resulting
            // character could not be inserted.
            if (m_input->text().size() >= m_maxChars)
                return;
            m_chinese.append(key.button->text());
            showCandidates();
            focusInput();
        } else {
            insert(key.button->text());
        }
        break;
    case Role::Space:
        if (!composes()) {
            insert(QStringLiteral(" "));
            break;
        }
        if (m_input->text().size() >= m_maxChars)
            return;
        // While composing, space takes the first candidate. If there is none, the typed letters
        // are dropped and nothing is inserted.
        onCandidate(1);
        break;
    case Role::Shift:
        // From any page other than the lowercase one, shift leads to lowercase.
        setCurrentState(m_state == LOWERCASE ? UPPERCASE : LOWERCASE);
        // Sets the check mark from the page, whatever the click itself did to it.
        m_shift->setChecked(m_state == UPPERCASE);
        focusInput();
        break;
    // Unlike Letters and Mode, the symbol pages keep an unfinished composition, so Delete there
    // still shortens it.
    case Role::Symbols:
        setCurrentState(SYMBOL1);
        focusInput();
        break;
    case Role::Swap:
        setCurrentState(m_state == SYMBOL1 ? SYMBOL2 : SYMBOL1);
        focusInput();
        break;
    case Role::Letters:
        setCurrentState(LOWERCASE);
        m_chinese.clear();
        showCandidates();
        focusInput();
        break;
    case Role::Mode:
        m_ench = m_ench == CHINESE ? LATIN : CHINESE;
        m_chinese.clear();
        // The page stays the same, so setCurrentState would return early; the redraw is asked for
        // directly.
        applyState();
        showCandidates();
        focusInput();
        break;
    case Role::Delete:
        deleteBack();
        break;
    case Role::Done:
        Q_EMIT donePressed();
        break;
    }
}

void VirtualKeyboardPanel::onCandidate(int k)
{
    // Checked before choose, which ends the composition in every case; otherwise the letters would
    // be lost while insert refuses the character.
    if (m_input->text().size() >= m_maxChars)
        return;
    const QString chosen = m_chinese.choose(k);
    if (!chosen.isEmpty())
        insert(chosen);
    showCandidates();
    focusInput();
}

// Editing rules.

int VirtualKeyboardPanel::anchor() const
{
    // Gives the position where keys edit. With a selection it is the end opposite the cursor:
    // characters 2 to 5 selected with the cursor at 5 give 2. The selected text itself is not
    // replaced.
    if (!m_input->hasSelectedText())
        return m_input->cursorPosition();
    const int start = m_input->selectionStart();
    const int end = m_input->selectionEnd();
    return m_input->cursorPosition() == start ? end : start;
}

void VirtualKeyboardPanel::insert(const QString& s)
{
    QString t = m_input->text();
    if (t.size() >= m_maxChars)
        return;
    // Read before setText, which moves the cursor to the end. Inserting "x" at 2 in "abcd" gives
    // "abxcd" with the cursor set back to 3.
    const int p = anchor();
    t = QString(t.left(p) + s + t.mid(p));
    m_input->setText(t);
    focusInput();
    m_input->setCursorPosition(p + int(s.size()));
    writeBack();
}

void VirtualKeyboardPanel::deleteBack()
{
    // While composing, Delete removes the last typed letter and leaves the input and the target
    // untouched.
    if (m_chinese.isComposing()) {
        m_chinese.removeLast();
        showCandidates();
        focusInput();
        return;
    }
    const int p = anchor();
    focusInput();
    // Nothing stands before the position; setting the cursor only drops a selection.
    if (p == 0) {
        m_input->setCursorPosition(0);
        return;
    }
    QString t = m_input->text();
    // A character outside the basic plane goes whole.
    const int n = (p >= 2 && t.at(p - 1).isLowSurrogate() && t.at(p - 2).isHighSurrogate()) ? 2 : 1;
    // With a surrogate pair at 2 and 3 and p = 4, both units go and the cursor lands on 2.
    t.remove(p - n, n);
    m_input->setText(t);
    m_input->setCursorPosition(p - n);
    writeBack();
}

void VirtualKeyboardPanel::sendKey()
{
    // Emitted before the clearing, so a directly connected receiver can still read the text.
    Q_EMIT sendPressed();
    m_input->clear();
    if (hasTextProperty(m_target))
        KeyboardTarget::setText(m_target, QString());
    focusInput();
}

void VirtualKeyboardPanel::writeBack()
{
    if (hasTextProperty(m_target))
        KeyboardTarget::setText(m_target, m_input->text());
}

void VirtualKeyboardPanel::focusInput()
{
    m_input->setFocus(Qt::OtherFocusReason);
}

QAbstractButton* VirtualKeyboardPanel::num(int k) const
{
    // Candidate keys count from 1; other numbers give null.
    return k >= 1 && k <= m_nums.size() ? m_nums[k - 1] : nullptr;
}

QAbstractButton* VirtualKeyboardPanel::key(const QString& name) const
{
    const QWidget* page = m_stack->currentWidget();
    for (QWidget* w : {static_cast<QWidget*>(m_send), static_cast<QWidget*>(m_charId),
                       static_cast<QWidget*>(m_prev), static_cast<QWidget*>(m_next)}) {
        if (w->objectName() == name)
            return static_cast<QAbstractButton*>(w);
    }
    for (QPushButton* b : m_nums) {
        if (b->objectName() == name)
            return b;
    }
    for (const Key& k : m_keyList) {
        // Keys of hidden pages are passed over, because the same name or label can occur on
        // several pages.
        if (k.button->parentWidget() != page)
            continue;
        // A character key without an object name is found by its present label, so a letter
        // answers to "A" on the uppercase page and to "a" on the lowercase one.
        if (k.button->objectName() == name ||
            (k.role == Role::Char && k.button->objectName().isEmpty() && k.button->text() == name))
            return k.button;
    }
    return nullptr;
}

// Setters.

void VirtualKeyboardPanel::setInputTarget(QObject* target)
{
    m_target = target;
    m_input->setVisible(true);
    // Loads the target's text without writing back; the target changes only with the first edit.
    m_input->setText(KeyboardTarget::text(target));
    focusInput();
    m_input->end(false);
}

void VirtualKeyboardPanel::setEnterText(const QString& text)
{
    m_enterText = text;
    for (QPushButton* b : std::as_const(m_doneKeys))
        b->setText(text);
}

void VirtualKeyboardPanel::setPrompt(const QString& prompt)
{
    m_prompt = prompt;
    m_input->setPlaceholderText(prompt);
}

void VirtualKeyboardPanel::setDisplayAsPassword(bool on)
{
    m_password = on;
    // Only the display changes: text() still returns the typed characters, so the target gets the
    // real text.
    m_input->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void VirtualKeyboardPanel::setDisplaySendButton(bool on)
{
    m_sendShown = on;
    m_send->setVisible(on);
}

bool VirtualKeyboardPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input) {
        // Only the client's keys are shown: the platform's soft keyboard never opens.
        if (event->type() == QEvent::RequestSoftwareInputPanel)
            return true;
        // The event is not swallowed here: the input still needs it to take the focus and show its
        // cursor.
        if (event->type() == QEvent::FocusIn)
            QGuiApplication::inputMethod()->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void VirtualKeyboardPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Theme::surface());
    g.setColorAt(1, Theme::background());
    p.fillRect(rect(), g);
    p.setPen(QPen(Theme::border(), 2));
    // A pen 2 wide centred on y = 1 fills the top two pixel rows; at y = 0 half of it would be cut
    // off.
    p.drawLine(0, 1, width(), 1);
}
