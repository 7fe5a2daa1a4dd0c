#pragma once

#include <QAbstractButton>

class QPainter;

// A round button that draws one of the client's line icons; checkable buttons are the
// control bar's panel toggles (`selected` is the checked state).
class IconButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isChecked WRITE setChecked)
public:
    enum class Icon
    {
        Menu,
        Guide,
        Chat,
        Settings,
        User,
        Search,
        Play,
        Stop,
        Pause,
        Share,
        Detail,
        Skip,
        Live,
        Qr
    };

    IconButton(Icon icon, bool toggle, QWidget* parent = nullptr);
    Icon icon() const { return m_icon; }
    bool selected() const { return isChecked(); }
    void setSelected(bool on) { setChecked(on); }
    QSize sizeHint() const override { return {64, 64}; }

    // Draws the line icon centred in box, in the given ink; the skins of the control bar
    // draw the same pictures.
    static void paintIcon(QPainter& p, Icon icon, const QRectF& box, const QColor& ink);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon m_icon;
};
