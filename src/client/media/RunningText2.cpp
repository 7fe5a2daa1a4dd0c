#include "client/media/RunningText2.h"

#include "foundation/user/UserActivity.h"
#include "client/skins/Theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kGap = 32;
}

RunningText2::RunningText2(QWidget* parent) : QWidget(parent)
{
    setFont(Theme::font(Theme::FONT_SMALL + 2));
    m_timer.setInterval(STEP_MS);
    connect(&m_timer, &QTimer::timeout, this, &RunningText2::step);
    hide();
}

void RunningText2::stopRunningText()
{
    m_timer.stop();
    m_text.clear();
    m_link.clear();
    hide();
}

void RunningText2::startRunningTextOnStart(const QString& text, const QString& link)
{
    stopRunningText();
    m_text = text;
    m_link = link;
    m_offset = width();
    show();
    m_timer.start();
}

int RunningText2::textWidth() const
{
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(m_text);
    if (!m_link.isEmpty())
        w += kGap + fm.horizontalAdvance(m_link);
    return w;
}

QRect RunningText2::linkRect() const
{
    if (m_link.isEmpty())
        return {};
    const QFontMetrics fm(font());
    const int x = m_offset + fm.horizontalAdvance(m_text) + kGap;
    return QRect(x, 0, fm.horizontalAdvance(m_link), height());
}

void RunningText2::step()
{
    m_offset -= STEP_PIXELS;
    if (m_offset + textWidth() < 0)
        m_offset = width();
    update();
}

void RunningText2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor band = Theme::surface();
    band.setAlpha(220);
    p.fillRect(rect(), band);
    p.fillRect(QRect(0, 0, width(), 2), Theme::accent());
    const QFontMetrics fm(font());
    const int base = (height() + fm.ascent() - fm.descent()) / 2;
    p.setPen(Theme::text());
    p.drawText(m_offset, base, m_text);
    if (!m_link.isEmpty()) {
        QFont f = font();
        f.setUnderline(true);
        p.setFont(f);
        p.setPen(Theme::accent().lighter(140));
        p.drawText(linkRect().x(), base, m_link);
    }
}

void RunningText2::mouseReleaseEvent(QMouseEvent* event)
{
    if (linkRect().contains(event->position().toPoint()) &&
        !UserActivity::getInstance()->getCustomer())
        Q_EMIT loginRequested();
    QWidget::mouseReleaseEvent(event);
}
