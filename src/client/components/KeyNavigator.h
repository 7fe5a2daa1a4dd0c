#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;
class QWidget;

// Moves the keyboard focus the way a remote does, on every screen: the arrows go to the
// nearest usable control in their direction within the top layer (the open modal pop-up,
// else the window), a list first moves its own current row by its model and hands the key
// on at its end, and Enter, Return or Select activates what has the focus. Text fields keep
// their own keys. The control with the focus wears the theme's focus frame.
//
// Layers are panels that come and go: showing one puts the focus in it, hiding it gives the
// focus back to where it was before.
class KeyNavigator : public QObject
{
    Q_OBJECT
public:
    // The one navigator, installed on the application on the first call.
    static KeyNavigator* instance();

    void addLayer(QWidget* layer);

    // Whether the arrows can take the focus to the widget: shown, enabled, taking focus by
    // keys and not covered by something above it.
    static bool navigable(const QWidget* widget);
    // The first usable control inside the widget, in focus order; none when there is none.
    static QWidget* firstIn(QWidget* scope);
    // Where the arrows move among: the open modal pop-up on top, else the widget's window.
    static QWidget* scopeOf(QWidget* widget);
    // The rectangle the focus stands on, in the coordinates of the widget's window: the
    // current row of a list, else the widget.
    static QRect focusRect(QWidget* widget);
    // The frame that shows the focus (none before the first focus).
    QWidget* frame() const;

    // The key of an on-screen keyboard the arrows stand on, while the focus is in the
    // keyboard's text; none otherwise. A panel marks itself as such a keyboard with the
    // property "keyCursor": its keys never take the focus.
    QAbstractButton* keyCursor() const;
    static QWidget* keyArea(QWidget* widget);

    // Moves the focus from the widget one step in the arrow's direction; false when nothing
    // lies that way.
    static bool move(QWidget* from, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Frame;
    struct Opened
    {
        QPointer<QWidget> layer;
        QPointer<QWidget> before;
    };

    KeyNavigator();
    bool keyPress(QWidget* focus, QKeyEvent* event);
    bool activate(QWidget* focus);
    bool keyAreaPress(QWidget* area, QWidget* focus, int key);
    void enter(QWidget* layer);
    void leave(QWidget* layer);
    void scheduleFrame();
    void placeFrame();

    QList<QPointer<QWidget>> m_layers;
    QList<Opened> m_opened;
    QPointer<Frame> m_frame;
    bool m_frameQueued = false;
    QPointer<QWidget> m_reveal;
    QPointer<QAbstractButton> m_keyCursor;
    QRect m_keyRect;
};
