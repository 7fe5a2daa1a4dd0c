/*
 * Draws an on-screen keyboard with its own input line and copies edits into a target object's text
 * property. Presses of the page keys meet in onKey, which either feeds a letter to the Chinese
 * composition or edits the input through insert and deleteBack; these call writeBack after
 * changing the text. applyState derives the visible page, labels and accents from m_state and
 * m_ench, and showCandidates derives the candidate row from m_chinese, so a change to either needs
 * the matching refresh. Keys refuse focus and handlers hand it back to the input, whose cursor
 * marks the place of editing.
 */
#include "views/VirtualKeyboardPanel.h"

#include "components/KeyboardTarget.h"
#include "manager/LanguageManager.h"
#include "platform/CharacterDictionary.h"
#include "skins/Theme.h"
#include "skins/VirtualKeyboardButtonSkin.h"
#include "util/Trace.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Key widths in tenths of a letter key: every row adds up to 100.
constexpr int W = 10;

// The second row has nine letters and gets half a key of space at each end (5 + 90 + 5); the third
// has seven and shares its width with shift and delete (15 + 70 + 15).
const QString LETTER_ROWS[3] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                QStringLiteral("zxcvbnm")};
// The two character keys beside the space key; the first is "-" on the number page.
const QString SIDE_KEYS[2] = {QStringLiteral(","), QStringLiteral(".")};
// Must keep ten entries per row, like SYMBOL2_ROWS: applyState relabels the same twenty buttons
// from either set by index. The first row also supplies the digits of the number page.
const QStringList SYMBOL1_ROWS[2] = {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
                                     {"-", "/", ":", ";", "(", ")", "$", "&", "@", "\""}};
const QStringList SYMBOL2_ROWS[2] = {{"[", "]", "{", "}", "#", "%", "^", "*", "+", "="},
                                     {"_", "\\", "|", "~", "<", ">", QStringLiteral("\u00A2"),
                                      QStringLiteral("\u00A3"), QStringLiteral("\u00A4"),
                                      QStringLiteral("\u00A5")}};
const QStringList SYMBOL_ROW3 = {".", ",", "?", "!", "'"};

// Called only while the panel is being built, so a later change of language does not reach the
// labels.
QString text(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

// Accepts a declared Qt property as well as one added at run time with setProperty; a null object
// gives false.
bool hasTextProperty(const QObject* o)
{
    return o && (o->metaObject()->indexOfProperty("text") >= 0 ||
                 o->dynamicPropertyNames().contains("text"));
}

// Each row gets stretch 1, so the rows of a page share its height equally.
QHBoxLayout* row(QBoxLayout* parent)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(8);
    r->setContentsMargins(0, 0, 0, 0);
    parent->addLayout(r, 1);
    return r;
}

// Asks the panel for its size each time, so the result of computeKeySize reaches the keys without
// a loop over them. The keys' horizontal policy is Ignored, which leaves their widths to the
// stretch factors; on the page keys the height hint still counts.
class KeyButton : public QPushButton
{
public:
    KeyButton(const QString& label, QWidget* parent, const VirtualKeyboardPanel* panel)
        : QPushButton(label, parent), m_panel(panel)
    {
    }
    QSize sizeHint() const override { return {m_panel->buttonWidth(), m_panel->buttonHeight()}; }

private:
    const VirtualKeyboardPanel* m_panel;
};
} // namespace

VirtualKeyboardPanel::VirtualKeyboardPanel(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_top(new QWidget(this)), m_input(new QLineEdit(m_top)),
      m_keys(new QWidget(this)), m_stack(new QStackedWidget(m_keys)),
      m_chinese(CharacterDictionary::instance())
{
    // paintEvent draws the background itself.
    setAttribute(Qt::WA_StyledBackground, false);
    buildTop();

    auto* keysLayout = new QVBoxLayout(m_keys);
    keysLayout->setContentsMargins(0, 0, 0, 0);
    keysLayout->addWidget(m_stack);
    // The pages must exist before any key is made, because makeKey takes its parent from
    // m_stack->widget(layout). Their order is fixed too: applyState selects 0 for letters, 1 for
    // symbols and 2 for numbers.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(m_stack);
        auto* rows = new QVBoxLayout(page);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        m_stack->addWidget(page);
    }
    buildLetters(m_stack->widget(0));
    buildSymbols(m_stack->widget(1));
    buildNumber(m_stack->widget(2));
    m_keys->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    outer->setSpacing(12);
    outer->addWidget(m_top);
    outer->addWidget(m_keys, 1);

    // These come last because they walk the key lists and use m_send, m_shift and m_swap, which
    // the build methods create. Calling applyState directly sets up the first page without
    // emitting stateChanged.
    setKeyFontSize(25);
    applyState();
    showCandidates();
}

void VirtualKeyboardPanel::buildTop()
{
    m_input->setObjectName(QStringLiteral("textInput"));
    m_input->setFont(Theme::font(Theme::FONT_TITLE));
    m_input->setMinimumHeight(64);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 2px solid"
                                          " %3; border-radius: 12px; padding: 4px 16px; }"
                                          " QLineEdit:focus { border-color: %4; }")
                               .arg(Theme::css(Theme::background()), Theme::css(Theme::text()),
                                    Theme::css(Theme::border()), Theme::css(Theme::accent())));
    QPalette pal = m_input->palette();
    pal.setColor(QPalette::PlaceholderText, Theme::textMuted());
    pal.setColor(QPalette::Highlight, Theme::accent());
    m_input->setPalette(pal);
    m_input->installEventFilter(this);
    // textEdited reports typing by the user but not setText, so the methods that change the text
    // in code call writeBack themselves.
    connect(m_input, &QLineEdit::textEdited, this, [this] { writeBack(); });

    // The skin is looked up later with findChild, so it has to be a child of the button. These
    // keys do not enter m_keyList, which is why setKeyFontSize and key() treat them separately.
    auto makeTopKey = [this](const QString& label, const QString& name) {
        auto* b = new KeyButton(label, m_top, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setFixedHeight(64);
        new VirtualKeyboardButtonSkin(b);
        return b;
    };
    m_send = makeTopKey(text("send"), QStringLiteral("btSend"));
    m_send->findChild<VirtualKeyboardButtonSkin*>()->setAccent(true);
    m_send->hide();
    // The signal goes out before the input is cleared, so a directly connected slot can still read
    // the text. clear() does not emit textEdited, hence the separate emptying of the target.
    connect(m_send, &QPushButton::clicked, this, [this] {
        Q_EMIT sendPressed();
        m_input->clear();
        if (hasTextProperty(m_target))
            KeyboardTarget::setText(m_target, QString());
        focusInput();
    });

    m_candidateRow = new QWidget(m_top);
    auto* cand = new QHBoxLayout(m_candidateRow);
    cand->setContentsMargins(0, 0, 0, 0);
    cand->setSpacing(8);
    // The composition, shown as underlined text; pressing it does nothing.
    m_charId = new QPushButton(m_candidateRow);
    m_charId->setObjectName(QStringLiteral("charId"));
    m_charId->setFocusPolicy(Qt::NoFocus);
    m_charId->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_charId->setFixedHeight(64);
    m_charId->setFont(Theme::font(Theme::FONT_TITLE));
    m_charId->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none;"
                                           " border-bottom: 3px solid %1; color: %2;"
                                           " text-align: left; padding: 0 14px; }")
                                .arg(Theme::css(Theme::accent()), Theme::css(Theme::text())));
    cand->addWidget(m_charId, 22);
    m_prev = makeTopKey(QStringLiteral("\u2039"), QStringLiteral("prev"));
    cand->addWidget(m_prev, 8);
    // Candidates count from 1 in the object names, in onCandidate and in num(), while m_nums
    // counts from 0.
    for (int k = 1; k <= ChineseCandidates::PAGE_SIZE; ++k) {
        auto* b = makeTopKey(QString(), QStringLiteral("num%1").arg(k));
        b->setFont(Theme::font(36));
        connect(b, &QPushButton::clicked, this, [this, k] { onCandidate(k); });
        m_nums.append(b);
        cand->addWidget(b, 12);
    }
    m_next = makeTopKey(QStringLiteral("\u203A"), QStringLiteral("next"));
    cand->addWidget(m_next, 8);
    // The row is redrawn only if the page really moved; focus returns to the input either way.
    connect(m_prev, &QPushButton::clicked, this, [this] {
        if (m_chinese.previousPage())
            showCandidates();
        focusInput();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (m_chinese.nextPage())
            showCandidates();
        focusInput();
    });
    // The row is hidden outside Chinese mode but keeps its space, so the keys below do not jump
    // when the mode changes.
    QSizePolicy keep = m_candidateRow->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_candidateRow->setSizePolicy(keep);

    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(12);
    inputRow->addWidget(m_input, 80);
    inputRow->addWidget(m_send, 20);
    auto* top = new QVBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(10);
    top->addLayout(inputRow);
    top->addWidget(m_candidateRow);
}

// Creates a key on the given page, registers it and connects it to onKey. The caller still has to
// put it into a layout, where the stretch factor sets its width.
QPushButton* VirtualKeyboardPanel::makeKey(int layout, Role role, const QString& label,
                                           const QString& name)
{
    auto* b = new KeyButton(label, m_stack->widget(layout), this);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    new VirtualKeyboardButtonSkin(b);
    m_keyList.append({b, role, layout});
    // The lambdas below capture the Key by value, so they stay valid when later appends move the
    // list's storage.
    const Key& key = m_keyList.last();
    const auto kind = m_kind;
    // In the InLayout kind, delete acts as soon as it is pressed; the other keys act on release
    // over the button, which lets the user slide off to cancel.
    if (role == Role::Delete && kind == Kind::InLayout)
        connect(b, &QPushButton::pressed, this, [this, key] { onKey(key); });
    else
        connect(b, &QPushButton::clicked, this, [this, key] { onKey(key); });
    if (role == Role::Done) {
        m_doneKeys.append(b);
        b->findChild<VirtualKeyboardButtonSkin*>()->setAccent(true);
    }
    if (role == Role::Mode)
        m_modeKeys.append(b);
    return b;
}

// Letter keys get no object name, because their label changes with shift and key() finds them by
// that label. The stretch factors of each row add up to 100, as in the bottom row: 15 + 10 + 10 +
// 10 + 30 + 10 + 15.
void VirtualKeyboardPanel::buildLetters(QWidget* page)
{
    auto* rows = static_cast<QVBoxLayout*>(page->layout());
    for (int r = 0; r < 3; ++r) {
        QHBoxLayout* line = row(rows);
        if (r == 1)
            line->addStretch(W / 2);
        if (r == 2) {
            m_shift = makeKey(0, Role::Shift, QString(), QStringLiteral("shift"));
            m_shift->setCheckable(true);
            line->addWidget(m_shift, 15);
        }
        for (QChar c : LETTER_ROWS[r]) {
            QPushButton* b = makeKey(0, Role::Char, QString(c), QString());
            m_letterKeys.append(b);
            line->addWidget(b, W);
        }
        if (r == 1)
            line->addStretch(W / 2);
        if (r == 2)
            line->addWidget(
                makeKey(0, Role::Delete, QStringLiteral("\u232B"), QStringLiteral("delete")), 15);
    }
    QHBoxLayout* bottom = row(rows);
    bottom->addWidget(makeKey(0, Role::Symbols, QStringLiteral("?123"), QStringLiteral("symbols")),
                      15);
    bottom->addWidget(makeKey(0, Role::Mode, QStringLiteral("EN"), QStringLiteral("mode1")), W);
    bottom->addWidget(makeKey(0, Role::Mode, QStringLiteral("\u4E2D"), QStringLiteral("mode2")), W);
    bottom->addWidget(makeKey(0, Role::Char, SIDE_KEYS[0], QString()), W);
    bottom->addWidget(makeKey(0, Role::Space, text("space"), QStringLiteral("space")), 30);
    bottom->addWidget(makeKey(0, Role::Char, SIDE_KEYS[1], QString()), W);
    bottom->addWidget(makeKey(0, Role::Done, m_enterText, QStringLiteral("done")), 15);
}

// m_symbolKeys must be filled row by row, since applyState computes row and column from the
// position in the list. The third row stays out of it and shows the same characters on both symbol
// pages.
void VirtualKeyboardPanel::buildSymbols(QWidget* page)
{
    auto* rows = static_cast<QVBoxLayout*>(page->layout());
    for (int r = 0; r < 2; ++r) {
        QHBoxLayout* line = row(rows);
        for (const QString& s : SYMBOL1_ROWS[r]) {
            QPushButton* b = makeKey(1, Role::Char, s, QString());
            m_symbolKeys.append(b);
            line->addWidget(b, W);
        }
    }
    QHBoxLayout* third = row(rows);
    m_swap = makeKey(1, Role::Swap, QStringLiteral("#+="), QStringLiteral("swap"));
    third->addWidget(m_swap, 15);
    for (const QString& s : SYMBOL_ROW3)
        third->addWidget(makeKey(1, Role::Char, s, QString()), 14);
    third->addWidget(makeKey(1, Role::Delete, QStringLiteral("\u232B"), QStringLiteral("delete")),
                     15);
    QHBoxLayout* bottom = row(rows);
    bottom->addWidget(makeKey(1, Role::Letters, QStringLiteral("ABC"), QStringLiteral("letters")),
                      15);
    bottom->addWidget(makeKey(1, Role::Mode, QStringLiteral("EN"), QStringLiteral("mode1")), W);
    bottom->addWidget(makeKey(1, Role::Mode, QStringLiteral("\u4E2D"), QStringLiteral("mode2")), W);
    bottom->addWidget(makeKey(1, Role::Space, text("space"), QStringLiteral("space")), 50);
    bottom->addWidget(makeKey(1, Role::Done, m_enterText, QStringLiteral("done")), 15);
}

void VirtualKeyboardPanel::buildNumber(QWidget* page)
{
    auto* rows = static_cast<QVBoxLayout*>(page->layout());
    // Two rows at the height of the letter rows, at the bottom of the key area.
    rows->addStretch(2);
    // Here the factors add up to 1000 rather than 100 (10 * 85 + 150), which allows a digit key of
    // 8.5 tenths of a letter key without fractions.
    QHBoxLayout* digits = row(rows);
    for (const QString& s : SYMBOL1_ROWS[0])
        digits->addWidget(makeKey(2, Role::Char, s, QString()), 85);
    digits->addWidget(makeKey(2, Role::Delete, QStringLiteral("\u232B"), QStringLiteral("delete")),
                      150);
    QHBoxLayout* bottom = row(rows);
    bottom->addWidget(makeKey(2, Role::Mode, QStringLiteral("EN"), QStringLiteral("mode1")), W);
    bottom->addWidget(makeKey(2, Role::Mode, QStringLiteral("\u4E2D"), QStringLiteral("mode2")), W);
    // Both variants fill the same 100: the dash, the space key and the side key take 10 + 45 + 10,
    // where the other kind has one space key of 65. The disabled space key only holds its place.
    if (m_kind == Kind::InLayout) {
        bottom->addWidget(makeKey(2, Role::Char, QStringLiteral("-"), QStringLiteral("dash")), W);
        QPushButton* space = makeKey(2, Role::Space, text("space"), QStringLiteral("space"));
        space->setEnabled(false);
        bottom->addWidget(space, 45);
        bottom->addWidget(makeKey(2, Role::Char, SIDE_KEYS[1], QString()), W);
    } else {
        bottom->addWidget(makeKey(2, Role::Space, text("space"), QStringLiteral("space")), 65);
    }
    bottom->addWidget(makeKey(2, Role::Done, m_enterText, QStringLiteral("done")), 15);
}

// Only the first call counts; later sizes are ignored. For a width of 1000 and a key area 400
// high, the hints become 1000 / 10 - 9 = 91 and 400 / 4 = 100.
void VirtualKeyboardPanel::computeKeySize(int width, int keyAreaHeight)
{
    if (m_sized)
        return;
    m_sized = true;
    m_buttonWidth = width / 10 - 9;
    m_buttonHeight = keyAreaHeight / 4;
    focusInput();
    m_input->end(false);
    // Tells the surrounding layout that the size hints have changed.
    updateGeometry();
}

// Sizes below 10 are raised to 10, and the send key stops at 30: a call with 40 gives page keys of
// 40 but a send key of 30. The candidate keys keep their own fixed size.
void VirtualKeyboardPanel::setKeyFontSize(int pixels)
{
    const QFont f = Theme::font(qMax(10, pixels), true);
    for (const Key& k : std::as_const(m_keyList))
        k.button->setFont(f);
    m_send->setFont(Theme::font(qMax(10, qMin(pixels, 30)), true));
    m_prev->setFont(Theme::font(40, true));
    m_next->setFont(Theme::font(40, true));
}

// Page and mode.

bool VirtualKeyboardPanel::isLetterPage() const
{
    return m_state == LOWERCASE || m_state == UPPERCASE;
}

// An unknown page is logged and leaves the state alone, and asking for the current page emits
// nothing. m_state is set before the signal, so listeners already see the new page.
void VirtualKeyboardPanel::setCurrentState(const QString& page)
{
    if (page != LOWERCASE && page != UPPERCASE && page != SYMBOL1 && page != SYMBOL2 &&
        page != NUMBER) {
        qCWarning(lcTrace) << "Keyboard: no page" << page;
        return;
    }
    if (m_state == page)
        return;
    m_state = page;
    applyState();
    Q_EMIT stateChanged(page);
}

// Can be repeated at will, as it reads the state and sets every dependent look anew. It must also
// run after a change of m_ench, which setCurrentState does not cover.
void VirtualKeyboardPanel::applyState()
{
    const bool upper = m_state == UPPERCASE;
    m_stack->setCurrentIndex(isLetterPage() ? 0 : m_state == NUMBER ? 2 : 1);
    for (QPushButton* b : std::as_const(m_letterKeys))
        b->setText(upper ? b->text().toUpper() : b->text().toLower());
    // Key 13 is row 1, column 3, so it shows ";" on the first symbol page and "~" on the second.
    // onKey types the label, so relabelling a button also changes what it enters.
    const QStringList* set = m_state == SYMBOL2 ? SYMBOL2_ROWS : SYMBOL1_ROWS;
    for (int i = 0; i < m_symbolKeys.size(); ++i)
        m_symbolKeys[i]->setText(set[i / 10][i % 10]);
    // The label names the page the key leads to, not the one on show.
    m_swap->setText(m_state == SYMBOL2 ? QStringLiteral("123") : QStringLiteral("#+="));
    m_shift->setChecked(upper);
    m_shift->setText(upper ? QStringLiteral("SHIFT") : QStringLiteral("shift"));
    // The key of the mode in use is drawn in the accent.
    for (QPushButton* b : std::as_const(m_modeKeys))
        b->findChild<VirtualKeyboardButtonSkin*>()->setAccent(
            (b->objectName() == QLatin1String("mode2")) == (m_ench == CHINESE));
    m_candidateRow->setVisible(m_ench == CHINESE);
}

// Must follow every change to m_chinese, otherwise the keys offer characters of an earlier
// composition.
void VirtualKeyboardPanel::showCandidates()
{
    m_charId->setText(m_chinese.composition());
    for (int k = 1; k <= ChineseCandidates::PAGE_SIZE; ++k) {
        const QString c = m_chinese.candidate(k);
        m_nums[k - 1]->setText(c); // a blank key still ends the composition
    }
    // Pages count from 0, so going forward needs more entries than the pages up to this one hold:
    // on page 1, more than 2 * PAGE_SIZE.
    m_prev->setEnabled(m_chinese.page() > 0);
    m_next->setEnabled(m_chinese.filterChar().size() >
                       qsizetype(m_chinese.page() + 1) * ChineseCandidates::PAGE_SIZE);
}

// Keys.

void VirtualKeyboardPanel::onKey(const Key& key)
{
    // Each role ends with the input focused, except Done, which leaves the next step to its
    // listeners, and a press refused because the input is full.
    switch (key.role) {
    case Role::Char:
        // While composing, a letter goes to m_chinese and the input stays as it is until a
        // candidate is chosen. A full input refuses the letter at once, since the chosen character
        // could not be inserted.
        if (composes()) {
            if (m_input->text().size() >= m_maxChars)
                return;
            m_chinese.append(key.button->text());
            showCandidates();
            focusInput();
        } else {
            insert(key.button->text());
        }
        break;
    // During composition the space key stands for the first candidate instead of a blank.
    case Role::Space:
        if (!composes()) {
            insert(QStringLiteral(" "));
            break;
        }
        if (m_input->text().size() >= m_maxChars)
            return;
        onCandidate(1);
        break;
    // Typing a letter does not change the state, so upper case stays on until shift is pressed
    // again.
    case Role::Shift:
        setCurrentState(m_state == LOWERCASE ? UPPERCASE : LOWERCASE);
        // The click has already toggled the checkable key by itself; this ties its look to m_state
        // again.
        m_shift->setChecked(m_state == UPPERCASE);
        focusInput();
        break;
    case Role::Symbols:
        setCurrentState(SYMBOL1);
        focusInput();
        break;
    case Role::Swap:
        setCurrentState(m_state == SYMBOL1 ? SYMBOL2 : SYMBOL1);
        focusInput();
        break;
    // Coming back from the symbols gives lower case, even if upper case was on before, and drops
    // an unfinished composition.
    case Role::Letters:
        setCurrentState(LOWERCASE);
        m_chinese.clear();
        showCandidates();
        focusInput();
        break;
    // Both mode keys do the same: either one flips the mode. The page stays, so no stateChanged is
    // emitted.
    case Role::Mode:
        m_ench = m_ench == CHINESE ? LATIN : CHINESE;
        m_chinese.clear();
        applyState();
        showCandidates();
        focusInput();
        break;
    case Role::Delete:
        deleteBack();
        break;
    // Nothing has to be saved here, because each edit was written to the target when it was made.
    case Role::Done:
        Q_EMIT donePressed();
        break;
    }
}

// The length is tested before choose(), so a full input leaves the composition untouched. An empty
// result inserts nothing, but the row is still refreshed because choose() may have changed the
// composition.
void VirtualKeyboardPanel::onCandidate(int k)
{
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
    // With a selection, this is the end away from the cursor: for characters 2 to 5 selected, a
    // cursor at 5 gives 2 and a cursor at 2 gives 5. Keys therefore edit at that point and do not
    // replace the selected text.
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
    // Must be read before setText, which drops the selection and moves the cursor to the end. With
    // "abcd" and the cursor at 2, inserting "x" gives "abxcd", and the cursor is then put at 3.
    const int p = anchor();
    t = QString(t.left(p) + s + t.mid(p));
    m_input->setText(t);
    focusInput();
    m_input->setCursorPosition(p + int(s.size()));
    writeBack();
}

// A composition loses its last letter first, and the input is not touched until none is left.
// After that one character before the anchor goes, even with a selection: in "abcdef" with 2 to 5
// selected and the cursor at 5, the "b" is removed and the cursor lands at 1.
void VirtualKeyboardPanel::deleteBack()
{
    if (m_chinese.isComposing()) {
        m_chinese.removeLast();
        showCandidates();
        focusInput();
        return;
    }
    const int p = anchor();
    focusInput();
    // Nothing stands before the anchor; setting the cursor still clears a selection, and the
    // target needs no update.
    if (p == 0) {
        m_input->setCursorPosition(0);
        return;
    }
    QString t = m_input->text();
    // A character outside the basic plane goes whole.
    const int n = (p >= 2 && t.at(p - 1).isLowSurrogate() && t.at(p - 2).isHighSurrogate()) ? 2 : 1;
    // For a surrogate pair at the start and p = 2, n is 2, so both halves go and the cursor ends
    // at 0. Removing one half would leave broken text.
    t.remove(p - n, n);
    m_input->setText(t);
    m_input->setCursorPosition(p - n);
    writeBack();
}

// Copies the whole text, not the change. Without a target, or with one that has no text property,
// the panel simply keeps the text to itself.
void VirtualKeyboardPanel::writeBack()
{
    if (hasTextProperty(m_target))
        KeyboardTarget::setText(m_target, m_input->text());
}

// With this focus reason QLineEdit does not select its whole text, as it would for Tab or a
// shortcut, so the cursor survives.
void VirtualKeyboardPanel::focusInput()
{
    m_input->setFocus(Qt::OtherFocusReason);
}

// k counts from 1; a number outside the candidate keys gives nullptr.
QAbstractButton* VirtualKeyboardPanel::num(int k) const
{
    return k >= 1 && k <= m_nums.size() ? m_nums[k - 1] : nullptr;
}

QAbstractButton* VirtualKeyboardPanel::key(const QString& name) const
{
    // Names such as "delete", "done" and "mode1" occur on each page, so the search through
    // m_keyList is limited to the page on show. The keys of the top area are found on any page,
    // even while hidden.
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
        if (k.button->parentWidget() != page)
            continue;
        // Unnamed character keys match by their current label: "q" is found in lower case only,
        // "Q" in upper case only. A named one, such as "dash", is found by its name and not by
        // "-".
        if (k.button->objectName() == name ||
            (k.role == Role::Char && k.button->objectName().isEmpty() && k.button->text() == name))
            return k.button;
    }
    return nullptr;
}

// Setters.

void VirtualKeyboardPanel::setInputTarget(QObject* target)
{
    // Stored before the text is loaded. The loading does not write back, because setText emits no
    // textEdited.
    m_target = target;
    m_input->setVisible(true);
    m_input->setText(KeyboardTarget::text(target));
    focusInput();
    m_input->end(false);
}

void VirtualKeyboardPanel::setEnterText(const QString& text)
{
    // Each of the three pages has its own Done key, so all of them are relabelled together.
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
    // Affects only what is drawn: text() still returns the real characters, and writeBack passes
    // those on.
    m_password = on;
    m_input->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void VirtualKeyboardPanel::setDisplaySendButton(bool on)
{
    // A hidden send key takes no room, so the input then spans the full row instead of sharing it
    // 80 to 20.
    m_sendShown = on;
    m_send->setVisible(on);
}

bool VirtualKeyboardPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input) {
        // Only the client's keys are shown: the platform's soft keyboard never opens.
        if (event->type() == QEvent::RequestSoftwareInputPanel)
            return true;
        // The event is not consumed, so the input still gains focus normally; only a platform
        // keyboard that is already open is closed.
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
    // A pen of width 2 centred on y = 1 covers exactly the top two pixel rows; at y = 0 half the
    // line would be cut off.
    p.setPen(QPen(Theme::border(), 2));
    p.drawLine(0, 1, width(), 1);
}
