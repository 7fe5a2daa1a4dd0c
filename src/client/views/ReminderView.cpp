#include "client/views/ReminderView.h"

#include "client/skins/Theme.h"

#include <QLabel>
#include <QTimer>

ReminderView::ReminderView(QWidget* parent)
    : QWidget(parent), m_lbl(new QLabel(this)),
      m_showEffect(new QPropertyAnimation(m_lbl, "pos", this)),
      m_hideEffect(new QPropertyAnimation(m_lbl, "pos", this))
{
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setTextFormat(Qt::PlainText);
    m_lbl->setAlignment(Qt::AlignCenter);
    m_lbl->setWordWrap(true);
    m_lbl->setFont(Theme::font(Theme::FONT_BODY));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    restyle();

    for (QPropertyAnimation* a : {m_showEffect, m_hideEffect}) {
        a->setDuration(250);
        a->setEasingCurve(QEasingCurve::OutCubic);
    }
    connect(m_showEffect, &QPropertyAnimation::finished, this, &ReminderView::applyTimeOut);
    connect(m_hideEffect, &QPropertyAnimation::finished, this, [this] {
        hide();
        layoutLabel();
    });
}

ReminderView::~ReminderView() = default;

void ReminderView::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    restyle();
    layoutLabel();
    // A notice of more lines asks for a taller band.
    updateGeometry();
    Q_EMIT textChanged(m_text);
}

void ReminderView::setTimeOut(int seconds)
{
    m_timeOut = seconds;
    applyTimeOut();
}

void ReminderView::applyTimeOut()
{
    if (m_timeOut <= 0) {
        m_timer.reset();
        return;
    }
    if (m_timer)
        return; // the running time-out keeps its deadline
    m_timer = std::make_unique<QTimer>();
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer.get(), &QTimer::timeout, this, [this] {
        m_timer.release()->deleteLater();
        setText(QString());
    });
    m_timer->start(m_timeOut * 1000);
}

int ReminderView::remainingTime() const
{
    return m_timer ? m_timer->remainingTime() : -1;
}

void ReminderView::hideAnimated()
{
    if (isHidden())
        return;
    m_showEffect->stop();
    m_hideEffect->setStartValue(m_lbl->pos());
    m_hideEffect->setEndValue(QPoint(m_lbl->x(), height()));
    m_hideEffect->start();
}

void ReminderView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_hideEffect->stop();
    layoutLabel();
    m_showEffect->setStartValue(QPoint(m_lbl->x(), height()));
    m_showEffect->setEndValue(QPoint(m_lbl->x(), 0));
    m_showEffect->start();
}

void ReminderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLabel();
}

namespace {
// The band's padding around the notice, across and down.
constexpr int kPadAcross = 44;
constexpr int kPadDown = 20;
} // namespace

QRect ReminderView::textRect(int width) const
{
    // The notice on as many lines as the band's width needs, each word whole.
    QString line = m_text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QFontMetrics(m_lbl->font())
        .boundingRect(QRect(0, 0, qMax(1, width - kPadAcross), 100000),
                      int(Qt::AlignCenter | Qt::TextWordWrap), line);
}

void ReminderView::layoutLabel()
{
    // The band fits the notice, centred; a notice wider than the line goes on more lines.
    QString line = m_text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_lbl->setText(line);
    const int w = qMin(width(), textRect(width()).width() + kPadAcross);
    const int x = (width() - w) / 2;
    bool moving = false;
    // A slide under way goes on down or up, across at the new place.
    for (QPropertyAnimation* a : {m_showEffect, m_hideEffect}) {
        if (a->state() != QAbstractAnimation::Running)
            continue;
        moving = true;
        a->setStartValue(QPoint(x, a->startValue().toPoint().y()));
        a->setEndValue(QPoint(x, a->endValue().toPoint().y()));
    }
    m_lbl->setGeometry(x, moving ? m_lbl->y() : 0, w, height());
}

QSize ReminderView::sizeHint() const
{
    return {400, QFontMetrics(m_lbl->font()).height() + kPadDown};
}

int ReminderView::heightForWidth(int width) const
{
    // An empty line leaves its room to what lies above it.
    if (m_text.trimmed().isEmpty())
        return 0;
    return qMax(sizeHint().height(), textRect(width).height() + kPadDown);
}

void ReminderView::restyle()
{
    // An empty line draws nothing; a notice sits on a soft dark band.
    m_lbl->setStyleSheet(m_text.isEmpty()
                             ? QStringLiteral("background: transparent;")
                             : QStringLiteral("background: rgba(0,0,0,140); color: %1;"
                                              " border-radius: 10px; padding: 4px 18px;")
                                   .arg(Theme::css(Theme::text())));
}
