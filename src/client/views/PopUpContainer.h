#pragma once

#include <QFrame>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QVBoxLayout;

// Base of the client's pop-ups: an overlay laid over an owner widget (as a rule the root
// container) and sized to it, not a window of its own. Its content sits in `box()`,
// centred. A modal pop-up dims what lies beneath and takes every tap and key meant for
// it; a non-modal one lets taps outside its box through. Closing carries a commit flag
// and optional data.
class PopUpContainer : public QWidget
{
    Q_OBJECT
public:
    explicit PopUpContainer(QWidget* parent = nullptr);
    ~PopUpContainer() override;

    // The root container that pop-ups open over when no owner is given.
    static void setRootContainer(QWidget* root);
    static QWidget* rootContainer();

    // Sizes the pop-up to the owner and opens it over the owner (raised above its other
    // children, pop-ups opened earlier included). Opening an open pop-up changes nothing.
    void open(QWidget* owner, bool modal);
    using QWidget::close;
    // Hides the pop-up and reports the close; nothing happens when it is not open.
    void close(bool commit, const QVariant& data = {});

    bool isOpen() const { return m_open; }
    bool isModal() const { return m_modal; }
    // The pop-up opened last that is still open, or none.
    static PopUpContainer* topmost();
    // Whether the BACK key closes the pop-up (without commit); a pop-up that must be answered
    // keeps it.
    bool backCloses() const { return m_backCloses; }
    void setBackCloses(bool closes) { m_backCloses = closes; }
    QWidget* owner() const { return m_owner; }

    // Whether the pop-up deletes itself after it closed.
    void setDropOnClose(bool drop) { m_dropOnClose = drop; }

    // The framed box that holds the content; subclasses fill its layout.
    QFrame* box() const { return m_box; }
    // Gives the box this width where the owner leaves room for it, else as much as there
    // is (never below 320), so a dialog on a small screen is not cut.
    void setBoxWidth(int width);
    QVBoxLayout* boxLayout() const { return m_boxLayout; }

    // A plain text with breaks allowed inside very long words, for word-wrapped labels.
    static QString breakable(const QString& text);

Q_SIGNALS:
    void opened();
    void closed(bool commit, const QVariant& data);

protected:
    // Run first thing in open() and close().
    virtual void opening() {}
    virtual void closing(bool /*commit*/) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool blocks(QObject* receiver) const;
    void focusContent();
    void updateMask();

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_focusBefore;
    QFrame* m_box;
    QVBoxLayout* m_boxLayout;
    bool m_open = false;
    bool m_modal = false;
    bool m_dropOnClose = false;
    bool m_backCloses = true;
    int m_boxWidth = 0;
};
