/*
 * Shows a short text in a small rounded panel that sizes itself to it. A child label holds the
 * text, while paintEvent draws the panel behind it, asking background() for the fill so that a
 * derived tip can change the colour.
 */
#include "client/skins/SliderSkinInnerClass0.h"

#include "client/skins/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

SliderSkinInnerClass0::SliderSkinInnerClass0(QWidget* parent) : QFrame(parent)
{
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    // Keeps the tip from taking the pointer from whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(8, 2, 8, 2);
    labelDisplay = new QLabel(this);
    labelDisplay->setTextFormat(Qt::PlainText);
    labelDisplay->setAlignment(Qt::AlignCenter);
    labelDisplay->setFont(Theme::font(Theme::FONT_SMALL, true));
    labelDisplay->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    box->addWidget(labelDisplay);
}

void SliderSkinInnerClass0::setText(const QString& text)
{
    labelDisplay->setText(text);
    // The tip is placed by hand, not by a layout, so it must resize itself.
    adjustSize();
}

QString SliderSkinInnerClass0::text() const
{
    return labelDisplay->text();
}

QColor SliderSkinInnerClass0::background() const
{
    return Theme::surfaceRaised();
}

void SliderSkinInnerClass0::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::border(), 1));
    p.setBrush(background());
    // Half a pixel inwards puts the 1-wide outline on whole pixels and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}
