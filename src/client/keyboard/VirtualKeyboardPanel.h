#pragma once

#include "client/keyboard/ChineseCandidates.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class VirtualKeyboardButtonSkin;

// The keys, the keyboard's own input and the Chinese candidate row that both on-screen
// keyboards show, with every key's effect. The keyboard edits a copy of its target's
// `text` in `textInput` and writes each change back to the target at once. Its owner
// (the in-layout or the pop-up keyboard) shows and closes it and raises the events.
class VirtualKeyboardPanel : public QWidget
{
    Q_OBJECT
public:
    // The in-layout keyboard acts on delete keys when they go down and has "-" and a
    // second character key on the number page; the pop-up acts on clicks and has an
    // enabled space key there instead.
    enum class Kind
    {
        InLayout,
        PopUp
    };

    static inline const QString LOWERCASE = QStringLiteral("lowercase");
    static inline const QString UPPERCASE = QStringLiteral("uppercase");
    static inline const QString SYMBOL1 = QStringLiteral("symbol1");
    static inline const QString SYMBOL2 = QStringLiteral("symbol2");
    static inline const QString NUMBER = QStringLiteral("number");

    static constexpr int CHINESE = 1;
    static constexpr int LATIN = 2;

    explicit VirtualKeyboardPanel(Kind kind, QWidget* parent = nullptr);

    QLineEdit* textInput() const { return m_input; }
    QWidget* topGroup() const { return m_top; }
    QWidget* keyboarContainer() const { return m_keys; }

    // The field edited, or none: its text is copied into textInput, which gets the focus
    // with the caret at the end.
    void setInputTarget(QObject* target);
    QObject* textInputTarget() const { return m_target; }

    QString enterText() const { return m_enterText; }
    void setEnterText(const QString& text);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool on);
    bool displaySendButton() const { return m_sendShown; }
    void setDisplaySendButton(bool on);
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n) { m_maxChars = n; }

    // Key size from the keyboard's size, once: later calls change nothing.
    void computeKeySize(int width, int keyAreaHeight);
    bool keySizeComputed() const { return m_sized; }
    int buttonWidth() const { return m_buttonWidth; }
    int buttonHeight() const { return m_buttonHeight; }
    void setKeyFontSize(int pixels);
    // The lowest a row of keys gets; the keyboard's rows share what its top rows leave.
    static constexpr int MIN_KEY_HEIGHT = 40;
    // The height of a row of keys in a keyboard of this height.
    int keyRowHeight(int height) const;

    // The page (view state): one of the five names above; another name is refused.
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& page);

    int ench() const { return m_ench; }
    int charFlag() const { return isLetterPage() ? 1 : 2; }
    const ChineseCandidates& candidates() const { return m_chinese; }
    QString composition() const { return m_chinese.composition(); }
    int page() const { return m_chinese.page(); }

    // Keys by name on the page shown: "shift", "symbols", "swap", "letters", "mode1",
    // "mode2", "space", "delete", "done", "btSend", "charId", "prev", "next", "num1" to
    // "num5", "dash"; or a character key by its label ("q", "Q", "1", "@").
    QAbstractButton* key(const QString& name) const;
    QAbstractButton* btSend() const { return m_send; }
    QAbstractButton* charId() const { return m_charId; }
    QAbstractButton* num(int k) const;

Q_SIGNALS:
    void donePressed();
    // Raised by the send key before the text is emptied.
    void sendPressed();
    void stateChanged(const QString& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Role
    {
        Char,
        Shift,
        Symbols,
        Swap,
        Letters,
        Mode,
        Space,
        Delete,
        Done
    };
    struct Key
    {
        QPushButton* button;
        Role role;
        int layout; // 0 letters, 1 symbols, 2 number
    };

    QPushButton* makeKey(int layout, Role role, const QString& label, const QString& name);
    void buildLetters(QWidget* page);
    void buildSymbols(QWidget* page);
    void buildNumber(QWidget* page);
    void buildTop();
    static QString symbolLabel(bool second, int i);
    void applyState();
    void showCandidates();
    bool isLetterPage() const;
    bool composes() const { return m_ench == CHINESE && isLetterPage(); }
    void onKey(const Key& key);
    void onCandidate(int k);

    // Editing rules.
    int anchor() const;
    void insert(const QString& s);
    void deleteBack();
    void writeBack();
    void sendKey();
    void focusInput();

    Kind m_kind;
    QWidget* m_top;
    QLineEdit* m_input;
    QPushButton* m_send;
    QWidget* m_candidateRow;
    QPushButton* m_charId;
    QPushButton* m_prev;
    QPushButton* m_next;
    QList<QPushButton*> m_nums;
    QWidget* m_keys;
    QStackedWidget* m_stack;
    QList<Key> m_keyList;
    QList<QPushButton*> m_letterKeys;
    QList<QPushButton*> m_symbolKeys; // rows 1 and 2 of the symbol pages
    QPushButton* m_shift = nullptr;
    QPushButton* m_swap = nullptr;
    QList<QPushButton*> m_doneKeys;
    QList<QPushButton*> m_modeKeys;
    QPointer<QObject> m_target;
    ChineseCandidates m_chinese;
    QString m_state = LOWERCASE;
    QString m_enterText = QStringLiteral("Done");
    QString m_prompt;
    bool m_password = false;
    bool m_sendShown = false;
    int m_maxChars = 255;
    int m_ench = LATIN;
    bool m_sized = false;
    int m_buttonWidth = 50;
    int m_buttonHeight = 50;
};
