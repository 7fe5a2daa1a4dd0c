#pragma once

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QListView;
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

    // Widgets that paint their text themselves (the channel ticker draws a picture of its
    // moving message anywhere in its band): the whole of each must be clear of the layers
    // above it.
    LayoutCheck& painted(QWidget* widget);

    QStringList problems() const;

    // The pictures the painted rows of the window asked for that have not arrived; waits up
    // to timeoutMs for them. Addresses in known are neither waited for nor reported again;
    // the missing ones are added to it.
    QStringList missingPictures(int timeoutMs, QSet<QString>* known) const;

    // The rows of a list flowing down that are not laid out at the width it shows: each row
    // as wide as the list's visible area, as high as its delegate measures it at that width,
    // and the next row right below it (rows laid out for another width or font size overlap
    // or leave gaps). Empty when every row is.
    static QString rowsOffTheVisibleWidth(const QListView* list);

    // The lines of text in the colour ink that the list paints in each of its rows (the whole
    // row, also where it is scrolled out of view), counted as the bands of pixel rows that
    // hold that colour.
    static QList<int> paintedLines(QListView* list, QColor ink);

    // A short name of a widget for the reports: its class, object name and text.
    static QString describe(const QWidget* widget);

private:
    bool ignored(const QWidget* w) const;

    QWidget* m_window;
    QString m_screen;
    QList<const QWidget*> m_ignored;
    QList<const QWidget*> m_moving;
    QList<const QWidget*> m_painted;
};
