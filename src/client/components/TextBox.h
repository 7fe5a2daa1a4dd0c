#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class TextInputSkin;

// The one-line text field of the client's forms. `text` is the content; the inner field
// `textInput` shows it and copies the user's edits back. On devices the client's own
// keyboards edit `text`: a host connects `tapped` to the controller, which reads
// `prompt`, `displayAsPassword` and `restrict` (see KeyboardTarget).
class TextBox : public QFrame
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
    Q_PROPERTY(QString textPattern READ textPattern WRITE setTextPattern)

public:
    explicit TextBox(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    QString image() const { return m_image; }
    void setImage(const QString& path);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool underLineBorder() const { return m_underLine; }
    void setUnderLineBorder(bool on);
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool on);
    QString restrict() const { return m_restrict; }
    void setRestrict(const QString& restrict);
    // Kept for the form that sets it; it changes neither what may be typed nor `text`.
    QString textPattern() const { return m_textPattern; }
    void setTextPattern(const QString& pattern) { m_textPattern = pattern; }

    QLineEdit* textInput() const { return m_input; }

Q_SIGNALS:
    void textChanged(const QString& text);
    void promptChanged(const QString& prompt);
    void imageChanged(const QString& image);
    void editableChanged(bool editable);
    void underLineBorderChanged(bool on);
    void displayAsPasswordChanged(bool on);
    void restrictChanged(const QString& restrict);
    // The user tapped the field (the inner field included): the host's cue to open a keyboard.
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onEdited(const QString& typed);
    void updateCaption();

    QLabel* m_icon;
    QLabel* m_caption;
    QLineEdit* m_input;
    TextInputSkin* m_skin;
    QString m_text;
    QString m_prompt;
    QString m_image;
    QString m_restrict;
    QString m_textPattern;
    bool m_editable = true;
    bool m_underLine = true;
    bool m_password = false;
};
