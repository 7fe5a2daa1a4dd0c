#pragma once

#include <QFrame>

class QLabel;
class ReminderView;

// The about panel of the user menu: five lines of fixed text and a notice line.
class AboutView : public QFrame
{
    Q_OBJECT
public:
    explicit AboutView(QWidget* parent = nullptr);

    ReminderView* reminder() const { return m_reminder; }
    QList<QLabel*> lines() const { return m_lines; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QLabel*> m_lines;
    ReminderView* m_reminder;
};
