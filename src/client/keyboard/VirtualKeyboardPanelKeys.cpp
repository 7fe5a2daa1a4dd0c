/*
 * Builds the panel's three pages of keys and the area above them, which holds the input line, the
 * send key and the candidate row. The page builders take widgets that already have a vertical
 * layout and sit in `m_stack` at 0 (letters), 1 (symbols) and 2 (numbers). Their keys go through
 * makeKey(), which records each one and sends its press or click to onKey(); the send, paging and
 * candidate keys above are connected to handlers of their own. Widths are layout stretch factors,
 * so keys grow and shrink with the panel in fixed proportions.
 */
#include "foundation/manager/LanguageManager.h"
#include "client/skins/Theme.h"
#include "client/skins/VirtualKeyboardButtonSkin.h"
#include "client/keyboard/VirtualKeyboardPanel.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

// The keys of the keyboard and their rows.

namespace {
// Key widths in tenths of a letter key: every row adds up to 100.
constexpr int W = 10;

const QString LETTER_ROWS[3] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                QStringLiteral("zxcvbnm")};
// The two character keys beside the space key; the first is "-" on the number page.
const QString SIDE_KEYS[2] = {QStringLiteral(","), QStringLiteral(".")};
// Both symbol tables need exactly ten labels in each row, since symbolLabel() finds a label by
// dividing its index by 10. The first row here also gives the digits of the number page.
const QStringList SYMBOL1_ROWS[2] = {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
                                     {"-", "/", ":", ";", "(", ")", "$", "&", "@", "\""}};
const QStringList SYMBOL2_ROWS[2] = {{"[", "]", "{", "}", "#", "%", "^", "*", "+", "="},
                                     {"_", "\\", "|", "~", "<", ">", QStringLiteral("\u00A2"),
                                      QStringLiteral("\u00A3"), QStringLiteral("\u00A4"),
                                      QStringLiteral("\u00A5")}};
const QStringList SYMBOL_ROW3 = {".", ",", "?", "!", "'"};

QString text(const char* key)
{
    return LanguageManager::instance().getTranslation(QString::fromLatin1(key));
}

QHBoxLayout* row(QBoxLayout* parent)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(8);
    r->setContentsMargins(0, 0, 0, 0);
    parent->addLayout(r, 1);
    return r;
}

// A key that asks the panel for its preferred size whenever the layout wants it, so a size
// computed after the keys were built still counts. The width has no say in the layout: the keys
// get a horizontal policy of Ignored, which leaves it to the stretch factors.
class KeyButton : public QPushButton
{
public:
    KeyButton(const QString& label, QWidget* parent, const VirtualKeyboardPanel* panel)
        : QPushButton(label, parent), m_panel(panel)
    {
    }
    QSize sizeHint() const override { return {m_panel->buttonWidth(), m_panel->buttonHeight()}; }
    // The rows share the key area however tall the keyboard is, so they never overlap.
    QSize minimumSizeHint() const override { return {16, VirtualKeyboardPanel::MIN_KEY_HEIGHT}; }

private:
    const VirtualKeyboardPanel* m_panel;
};
} // namespace

void VirtualKeyboardPanel::buildTop()
{
    m_input->setObjectName(QStringLiteral("textInput"));
    m_input->setFont(Theme::font(Theme::FONT_TITLE));
    m_input->setMinimumHeight(60);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 2px solid"
                                          " %3; border-radius: 12px; padding: 4px 16px; }"
                                          " QLineEdit:focus { border-color: %4; }")
                               .arg(Theme::css(Theme::background()), Theme::css(Theme::text()),
                                    Theme::css(Theme::border()), Theme::css(Theme::accent())));
    // The style sheet names no colour for the placeholder or the selection, so the palette carries
    // them. Starting from the current palette keeps its other roles.
    QPalette pal = m_input->palette();
    pal.setColor(QPalette::PlaceholderText, Theme::textMuted());
    pal.setColor(QPalette::Highlight, Theme::accent());
    m_input->setPalette(pal);
    m_input->installEventFilter(this);
    // textEdited is not emitted by setText(), so a text loaded that way does not run writeBack()
    // from here.
    connect(m_input, &QLineEdit::textEdited, this, [this] { writeBack(); });

    auto makeTopKey = [this](const QString& label, const QString& name) {
        auto* b = new KeyButton(label, m_top, this);
        b->setObjectName(name);
        // With a focus policy that accepts clicks, the key would take the focus from the input
        // line on a press, and the caret with it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setFixedHeight(60);
        new VirtualKeyboardButtonSkin(b);
        return b;
    };
    m_send = makeTopKey(text("send"), QStringLiteral("btSend"));
    m_send->findChild<VirtualKeyboardButtonSkin*>()->setAccent(true);
    m_send->hide();
    connect(m_send, &QPushButton::clicked, this, &VirtualKeyboardPanel::sendKey);

    m_candidateRow = new QWidget(m_top);
    auto* cand = new QHBoxLayout(m_candidateRow);
    cand->setContentsMargins(0, 0, 0, 0);
    cand->setSpacing(8);
    // The composition, shown as underlined text; pressing it does nothing.
    m_charId = new QPushButton(m_candidateRow);
    m_charId->setObjectName(QStringLiteral("charId"));
    m_charId->setFocusPolicy(Qt::NoFocus);
    m_charId->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_charId->setFixedHeight(60);
    m_charId->setFont(Theme::font(Theme::FONT_TITLE));
    m_charId->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none;"
                                           " border-bottom: 3px solid %1; color: %2;"
                                           " text-align: left; padding: 0 14px; }")
                                .arg(Theme::css(Theme::accent()), Theme::css(Theme::text())));
    cand->addWidget(m_charId, 22);
    m_prev = makeTopKey(QStringLiteral("\u2039"), QStringLiteral("prev"));
    cand->addWidget(m_prev, 8);
    // `k` starts at 1 in the object names and in onCandidate(), while `m_nums` counts from 0:
    // "num3" is `m_nums[2]`. Adding a key to the row's layout also moves it from `m_top` into the
    // row, so it hides with the row.
    for (int k = 1; k <= ChineseCandidates::PAGE_SIZE; ++k) {
        auto* b = makeTopKey(QString(), QStringLiteral("num%1").arg(k));
        b->setFont(Theme::font(36));
        connect(b, &QPushButton::clicked, this, [this, k] { onCandidate(k); });
        m_nums.append(b);
        cand->addWidget(b, 12);
    }
    m_next = makeTopKey(QStringLiteral("\u203A"), QStringLiteral("next"));
    cand->addWidget(m_next, 8);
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
    // A hidden row keeps its height, so the keys below do not jump when candidates appear or go.
    QSizePolicy keep = m_candidateRow->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_candidateRow->setSizePolicy(keep);

    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(12);
    inputRow->addWidget(m_input, 80);
    inputRow->addWidget(m_send, 20);
    auto* top = new QVBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(6);
    top->addLayout(inputRow);
    top->addWidget(m_candidateRow);
}

// Makes one key of a page, which the caller still has to put into a row. Names such as "delete"
// and "done" repeat on several pages and most character keys have none, so a name alone does not
// identify a key; the record in `m_keyList` adds its role and page.
QPushButton* VirtualKeyboardPanel::makeKey(int layout, Role role, const QString& label,
                                           const QString& name)
{
    auto* b = new KeyButton(label, m_stack->widget(layout), this);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    new VirtualKeyboardButtonSkin(b);
    // Keys narrow and lower with the screen; the rows share what the keyboard has.
    b->setMinimumSize(16, MIN_KEY_HEIGHT);
    m_keyList.append({b, role, layout});
    // The lambdas below capture `key` by value, which copies the whole record even though it is a
    // reference here. They stay valid when later appends make the list move its elements.
    const Key& key = m_keyList.last();
    const auto kind = m_kind;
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
            // Filled in reading order, so "q" is 0, "a" is 10 and "z" is 19. The comma and full
            // stop of the bottom row are not added, which keeps them out of what is done to
            // letters.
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

// One page serves both symbol states: it is built with the first set, and `m_symbolKeys` gets its
// keys in the order that symbolLabel() counts them, so the labels can be exchanged in place.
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
    QHBoxLayout* digits = row(rows);
    // This row has a finer scale of its own: ten digits of 85 and a delete key of 150 make 1000,
    // so the delete key takes the same share as the 15 of 100 on the other pages.
    for (const QString& s : SYMBOL1_ROWS[0])
        digits->addWidget(makeKey(2, Role::Char, s, QString()), 85);
    digits->addWidget(makeKey(2, Role::Delete, QStringLiteral("\u232B"), QStringLiteral("delete")),
                      150);
    QHBoxLayout* bottom = row(rows);
    bottom->addWidget(makeKey(2, Role::Mode, QStringLiteral("EN"), QStringLiteral("mode1")), W);
    bottom->addWidget(makeKey(2, Role::Mode, QStringLiteral("\u4E2D"), QStringLiteral("mode2")), W);
    if (m_kind == Kind::InLayout) {
        bottom->addWidget(makeKey(2, Role::Char, QStringLiteral("-"), QStringLiteral("dash")), W);
        QPushButton* space = makeKey(2, Role::Space, text("space"), QStringLiteral("space"));
        space->setEnabled(false);
        bottom->addWidget(space, 45);
        bottom->addWidget(makeKey(2, Role::Char, SIDE_KEYS[1], QString()), W);
    } else {
        // 65 stands for the 10 + 45 + 10 of the other branch, so the done key has the same share
        // of the row in both.
        bottom->addWidget(makeKey(2, Role::Space, text("space"), QStringLiteral("space")), 65);
    }
    bottom->addWidget(makeKey(2, Role::Done, m_enterText, QStringLiteral("done")), 15);
}

// `i` runs from 0 to 19 in reading order and is not checked. For 12, row 1 and column 2 give ":"
// in the first set and "|" in the second.
QString VirtualKeyboardPanel::symbolLabel(bool second, int i)
{
    return (second ? SYMBOL2_ROWS : SYMBOL1_ROWS)[i / 10][i % 10];
}
