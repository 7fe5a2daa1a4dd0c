#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// What a viewer sees of the screen open in a window: every visible label, button and field
// lies inside the visible area of its parents, is not covered by a layer of the window that
// lies above its own, shows its whole text (or elides it with the full text in its tool tip),
// and no scroll area shows the platform's wide scroll bar. Each problem names the screen,
// the widget and what cuts or covers it.
class LayoutCheck
{
public:
    LayoutCheck(QWidget* window, const QString& screen) : m_window(window), m_screen(screen) {}

    // Widgets (and what they hold) left out of the check: what is meant to lie under another
    // layer, like the picture behind a panel.
    LayoutCheck& ignore(QWidget* widget);

    // Widgets that move through their parents on purpose (a ticker's text): only what
    // covers their visible part counts.
    LayoutCheck& moving(QWidget* widget);

    QStringList problems() const;

    // The pictures the painted rows of the window asked for that have not arrived; waits up
    // to timeoutMs for them. Addresses in known are neither waited for nor reported again;
    // the missing ones are added to it.
    QStringList missingPictures(int timeoutMs, QSet<QString>* known) const;

    // A short name of a widget for the reports: its class, object name and text.
    static QString describe(const QWidget* widget);

private:
    bool ignored(const QWidget* w) const;

    QWidget* m_window;
    QString m_screen;
    QList<const QWidget*> m_ignored;
    QList<const QWidget*> m_moving;
};
