/*
 * Turns a plain QSlider into the drawn seek bar by filtering its events: the skin paints in place
 * of the slider and converts presses and drags into slider positions. The slider stays the one
 * store of value and held state; thumbRect and valueAt translate between its values and pixels, in
 * opposite directions. Moving the held slider makes it emit signals, and these place or hide the
 * data tip. Part states are worked out afresh at each paint.
 */
#include "client/skins/SliderSkin.h"

#include "client/skins/SliderSkinInnerClass0.h"
#include "client/skins/SliderThumbSkin.h"
#include "client/skins/SliderTrackSkin.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>

SliderSkin::SliderSkin(QSlider* host)
    : SliderSkin(host, std::make_unique<SliderTrackSkin>(), std::make_unique<SliderThumbSkin>(),
                 [](QWidget* parent) { return new SliderSkinInnerClass0(parent); })
{
}

SliderSkin::SliderSkin(QSlider* host, std::unique_ptr<SliderTrackSkin> track,
                       std::unique_ptr<SliderThumbSkin> thumb,
                       std::function<SliderSkinInnerClass0*(QWidget*)> tip)
    : dataTip(std::move(tip)), m_track(std::move(track)), m_thumb(std::move(thumb))
{
    setHostComponent(host);
}

SliderSkin::~SliderSkin()
{
    // The tip is a child of the host's window, not of this skin, so it has to be deleted here. If
    // the window went first, the QPointer is already null.
    if (m_tip)
        m_tip->deleteLater();
}

void SliderSkin::setHostComponent(QSlider* host)
{
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    if (!host)
        return;
    setParent(host);
    // Hover tracking makes the host repaint when the pointer enters or leaves, which is when the
    // "over" state has to be worked out again.
    host->setAttribute(Qt::WA_Hover);
    host->setMinimumHeight(SliderThumbSkin::SIZE + 4);
    host->installEventFilter(this);
    connect(host, &QSlider::sliderMoved, this, &SliderSkin::placeDataTip);
    connect(host, &QSlider::sliderPressed, this, &SliderSkin::placeDataTip);
    connect(host, &QSlider::sliderReleased, this, &SliderSkin::hideDataTip);
    m_state = host->isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

SliderSkinInnerClass0* SliderSkin::shownDataTip() const
{
    return m_tip && m_tip->isVisible() ? m_tip.data() : nullptr;
}

QRectF SliderSkin::thumbRect() const
{
    if (!m_host)
        return {};
    const int d = SliderThumbSkin::SIZE;
    // The thumb's left edge travels over the width less one thumb. With a width of 222 the span is
    // 200, so value 25 of 0 to 100 gives x 50 and a thumb centre at 61.
    const int span = qMax(0, m_host->width() - d);
    const int x = QStyle::sliderPositionFromValue(m_host->minimum(), m_host->maximum(),
                                                  m_host->sliderPosition(), span);
    return QRectF(x, (m_host->height() - d) / 2.0, d, d);
}

int SliderSkin::valueAt(qreal x) const
{
    // Reverses thumbRect: taking off half a thumb puts the thumb's centre under the pointer. At
    // width 222, x 61 becomes 50 of 200, value 25 of 0 to 100. Positions past either end are held
    // to the minimum or maximum.
    const int d = SliderThumbSkin::SIZE;
    const int span = qMax(1, m_host->width() - d);
    return QStyle::sliderValueFromPosition(m_host->minimum(), m_host->maximum(),
                                           qBound(0, int(x - d / 2.0), span), span);
}

void SliderSkin::syncPartStates()
{
    const bool enabled = m_host->isEnabled();
    m_state = enabled ? QStringLiteral("normal") : QStringLiteral("disabled");
    // The first match wins: disabled hides a held thumb, and held wins over hover, so a drag that
    // leaves the bar stays "down".
    const QString part = !enabled                 ? QStringLiteral("disabled")
                         : m_host->isSliderDown() ? QStringLiteral("down")
                         : m_host->underMouse()   ? QStringLiteral("over")
                                                  : QStringLiteral("up");
    m_track->setCurrentState(part);
    if (m_thumb)
        m_thumb->setCurrentState(part);
}

bool SliderSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_host)
        return QObject::eventFilter(watched, event);
    // Cast before the type is known, so it may be read only in the mouse cases below.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        // Stops the event here, or QSlider would draw its own look over this one.
        return true;
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton || !m_host->isEnabled())
            return true;
        // Must come before the new position, because QSlider emits sliderMoved only while it is
        // down.
        m_host->setSliderDown(true);
        m_host->setSliderPosition(valueAt(mouse->position().x()));
        placeDataTip();
        m_host->update();
        return true;
    case QEvent::MouseMove:
        if (m_host->isSliderDown())
            m_host->setSliderPosition(valueAt(mouse->position().x()));
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && m_host->isSliderDown()) {
            // Emits sliderReleased, which hides the tip.
            m_host->setSliderDown(false);
            m_host->update();
        }
        return true;
    case QEvent::Hide:
        // As a child of the window, the tip would otherwise stay on screen after the bar is
        // hidden.
        hideDataTip();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SliderSkin::placeDataTip()
{
    if (!m_host || !dataTip || !m_host->isSliderDown())
        return;
    QWidget* parent = m_host->window();
    // A host that has moved to another window needs a new tip there.
    if (!m_tip || m_tip->parentWidget() != parent) {
        if (m_tip)
            m_tip->deleteLater();
        m_tip = dataTip(parent);
    }
    const int value = m_host->sliderPosition();
    // The text goes in before the move, since it resizes the tip and the centring below uses that
    // width.
    m_tip->setText(dataTipText ? dataTipText(value) : QString::number(value));
    const QPointF centre = thumbRect().center();
    const QPoint at = m_host->mapTo(parent, QPoint(int(centre.x()), 0));
    m_tip->move(at.x() - m_tip->width() / 2, at.y() + DATA_TIP_OFFSET_Y);
    m_tip->show();
    m_tip->raise();
}

void SliderSkin::hideDataTip()
{
    if (m_tip)
        m_tip->hide();
}

void SliderSkin::paint()
{
    syncPartStates();
    QPainter p(m_host);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF thumb = thumbRect();
    const int range = m_host->maximum() - m_host->minimum();
    // An empty range counts as nothing played, which avoids dividing by zero.
    const qreal fraction =
        range > 0 ? qreal(m_host->sliderPosition() - m_host->minimum()) / range : 0;
    // Half a thumb at both ends makes the played part end at the thumb's centre: at width 222 the
    // track runs from 11 to 211, and a quarter of it ends at 61. Without a thumb the track takes
    // the full width.
    const qreal inset = m_thumb ? SliderThumbSkin::SIZE / 2.0 : 0;
    m_track->paint(p, QRectF(inset, 0, m_host->width() - 2 * inset, m_host->height()), fraction);
    if (m_thumb)
        m_thumb->paint(p, thumb.adjusted(1, 1, -1, -1));
}
