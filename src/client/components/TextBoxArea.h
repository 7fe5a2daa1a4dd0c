/*
 * Declares a text area that separates its content from what its editor displays, which lets it
 * show bullets without losing the text. Callers change the content through setText() and the user
 * through the editor; both routes end in textChanged. Display mode and editability together decide
 * whether the editor takes typing.
 */
#pragma once

#include <QFrame>
#include <QString>

class QPlainTextEdit;
class TextInputSkin;

// The multi-line twin of TextBox: the same properties, with a multi-line inner
// `textInput`. It keeps the width its creator gives it.
class TextBoxArea : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY promptChanged)
    Q_PROPERTY(QString image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY editableChanged)
    Q_PROPERTY(bool underLineBorder READ underLineBorder WRITE setUnderLineBorder NOTIFY
                   underLineBorderChanged)
    Q_PROPERTY(bool displayAsPassword READ displayAsPassword WRITE setDisplayAsPassword NOTIFY
                   displayAsPasswordChanged)
    Q_PROPERTY(QString restrict READ restrict WRITE setRestrict NOTIFY restrictChanged)

public:
    explicit TextBoxArea(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Stores the text as given, without applying the restriction; an equal text sends no signal.
    void setText(const QString& text);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    QString image() const { return m_image; }
    // Stores the path and signals the change; the area itself draws no picture.
    void setImage(const QString& path);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool underLineBorder() const { return m_underLine; }
    void setUnderLineBorder(bool on);
    // While set, the area shows one bullet per character and takes no direct typing;
    // the keyboards still write `text`.
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool on);
    QString restrict() const { return m_restrict; }
    // Applies to later edits in the editor; the present text stays as it is.
    void setRestrict(const QString& restrict);

    // Text written straight into this editor is treated like typing: filtered and copied to
    // `text`, except in password mode, where it is ignored.
    QPlainTextEdit* textInput() const { return m_input; }

Q_SIGNALS:
    void textChanged(const QString& text);
    void promptChanged(const QString& prompt);
    void imageChanged(const QString& image);
    void editableChanged(bool editable);
    void underLineBorderChanged(bool on);
    void displayAsPasswordChanged(bool on);
    void restrictChanged(const QString& restrict);
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onInnerChanged();
    void showText();
    // Must run after either m_editable or m_password changes, because typing needs the first set
    // and the second clear.
    void updateReadOnly();

    QPlainTextEdit* m_input;
    TextInputSkin* m_skin;
    // The real content, also while the editor shows bullets.
    QString m_text;
    QString m_prompt;
    QString m_image;
    QString m_restrict;
    bool m_editable = true;
    bool m_underLine = true;
    bool m_password = false;
    // True only while the area itself writes to the editor, whose change signal arrives during
    // that write.
    bool m_showing = false;
};
