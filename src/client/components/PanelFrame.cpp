/*
 * Lays out a title, a content layout and a spacer in one column over a rounded, slightly
 * translucent surface. By default the spacer takes the spare height and keeps the content at the
 * top. fillHeight() gives that height to the content instead.
 */
#include "client/components/PanelFrame.h"

#include "client/skins/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

PanelFrame::PanelFrame(QWidget* parent) : QFrame(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(16);
    m_title = new QLabel(this);
    m_title->setFont(Theme::font(Theme::FONT_TITLE, true));
    m_title->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    m_title->hide();
    column->addWidget(m_title);
    m_content = new QVBoxLayout;
    column->addLayout(m_content);
    m_tail = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    column->addItem(m_tail);
}

void PanelFrame::fillHeight()
{
    m_tail->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setStretchFactor(m_content, 1);
    // changeSize() alone does not make the layout recompute its cached sizes.
    column->invalidate();
}

void PanelFrame::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

QString PanelFrame::title() const
{
    return m_title->text();
}

void PanelFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::surface();
    fill.setAlpha(240);
    p.setPen(QPen(Theme::border(), 1));
    p.setBrush(fill);
    // The half-pixel inset keeps the 1-pixel border sharp and inside the widget: a width of 100 is
    // outlined from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}
