#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QLayout;
class QToolButton;
class QVBoxLayout;
class ReminderView;

// The frame of a hosted information view: a header with the title and the close control,
// the notice line, and the view's own content below. The background is drawn in the
// view's colour at 0.9 opacity.
class InfoView : public QFrame
{
    Q_OBJECT
public:
    explicit InfoView(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    // The header (title and close) shown or hidden; the reports channel hides its form's.
    void setHeaderShown(bool shown);

    QLabel* titleHeader() const { return m_title; }
    QToolButton* formClose() const { return m_close; }
    ReminderView* reminder() const { return m_reminder; }
    QVBoxLayout* content() const { return m_content; }

    // Takes every item out of the layout; their widgets are deleted.
    static void emptyLayout(QLayout* layout);

    // "pleasewait" until replaced.
    void showWaiting();
    // Empties the notice line.
    void clearNotice();
    // "httprequesterror" for 2 s.
    void showRequestError();

protected:
    // The close control: the controller's stop() by default.
    virtual void close();
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_header;
    QLabel* m_title;
    QToolButton* m_close;
    ReminderView* m_reminder;
    QVBoxLayout* m_content;
    QColor m_background{0x02, 0x1E, 0x93};
};
