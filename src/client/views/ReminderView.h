#pragma once

#include <QPropertyAnimation>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QTimer;

// The one-line notice that screens embed (as a rule in a field `reminder`). Callers set
// `timeOut` first and `text` second: a positive time-out clears the line that many
// seconds later; INDETERMINATE (0 or less) keeps the text until it is replaced. A
// time-out that is already running keeps its deadline.
class ReminderView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int timeOut READ timeOut WRITE setTimeOut)

public:
    static constexpr int TIMEOUT_DEFAULT = 2;
    static constexpr int INDETERMINATE = 0;

    explicit ReminderView(QWidget* parent = nullptr);
    ~ReminderView() override;

    QString text() const { return m_text; }
    // Shows the text at once; neither starts nor stops the time-out.
    void setText(const QString& text);
    int timeOut() const { return m_timeOut; }
    // Stores the value and applies the time-out rule, also for the value already stored.
    void setTimeOut(int seconds);

    // The time-out first, then the text, as callers must set them.
    void notice(const QString& text, int seconds)
    {
        setTimeOut(seconds);
        setText(text);
    }

    // Whether a time-out is running.
    bool isCounting() const { return m_timer != nullptr; }
    // Milliseconds left of the running time-out, -1 when none runs.
    int remainingTime() const;

    // Plays the move-out animation, then hides the line.
    void hideAnimated();

    QLabel* lbl() const { return m_lbl; }
    QPropertyAnimation* loginFormShowEffect() const { return m_showEffect; }
    QPropertyAnimation* loginFormHideEffect() const { return m_hideEffect; }

    QSize sizeHint() const override;
    // A notice too long for one line of the width takes more lines, and the band their
    // height; an empty line takes none.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTimeOut();
    void restyle();
    void layoutLabel();
    QRect textRect(int width) const;

    QLabel* m_lbl;
    QPropertyAnimation* m_showEffect;
    QPropertyAnimation* m_hideEffect;
    std::unique_ptr<QTimer> m_timer;
    QString m_text;
    int m_timeOut = TIMEOUT_DEFAULT;
};
