/*
 * Fetches a list of messages and scrolls them one by one across a translucent band. An answer
 * fills adsList and starts a pass; each step moves a ready-made picture of the message until it
 * has left on the left, and then comes the next message or a new fetch. An empty or failed answer
 * leads to a wait before the next fetch. m_request and m_waitingAnswer tie answers to the latest
 * fetch, while m_moving remembers a pass whose timer is stopped by hiding.
 */
#include "client/media/RunningText.h"

#include "client/components/HTMLLabel.h"
#include "client/skins/Theme.h"
#include "foundation/model/Ads.h"
#include "foundation/services/AdsServices.h"
#include "foundation/timing/TimerClock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

RunningText::RunningText(QWidget* parent) : QWidget(parent)
{
    newsTicker = new HTMLLabel(this);
    newsTicker->setLineWrapMode(QTextEdit::NoWrap);
    newsTicker->setWordWrapMode(QTextOption::NoWrap);
    newsTicker->setAttribute(Qt::WA_TransparentForMouseEvents);
    newsTicker->setFont(Theme::font(Theme::FONT_SMALL + 2));
    // The label lays the message out; the ticker paints the picture of it.
    newsTicker->hide();
    connect(&runningTextTimer, &QTimer::timeout, this, &RunningText::step);
    scheduleTimer.setSingleShot(true);
    connect(&scheduleTimer, &QTimer::timeout, this, &RunningText::fetch);
    fetchGapTimer.setSingleShot(true);
    connect(&fetchGapTimer, &QTimer::timeout, this, &RunningText::fetchGapEnded);
    hide();
}

int RunningText::textX() const
{
    return newsTicker->x();
}

void RunningText::getAdsList(const QVariantMap& fields)
{
    params = fields;
    fetch();
}

void RunningText::fetch()
{
    scheduleTimer.stop();
    // A new fetch replaces any answer still to come.
    ++m_request;
    m_waitingAnswer = false;
    // Calls during the gap collapse into one: only m_fetchDue is noted, and fetchGapEnded sends a
    // single fetch with whatever params hold by then.
    if (fetchGapTimer.isActive()) {
        m_fetchDue = true;
        return;
    }
    m_fetchDue = false;
    fetchGapTimer.start(TimerClock::delay(MIN_FETCH_GAP_MS));
    ++m_fetches;
    // Set before the request goes out, so an answer delivered within the call would still be
    // accepted.
    m_waitingAnswer = true;
    const quint64 request = m_request;
    AdsServices::getInstance()->getAdsList(
        params, this, [this, request](const QJsonValue& answer) { onAnswer(request, answer); },
        [this, request] { onFailure(request); });
}

void RunningText::fetchGapEnded()
{
    if (m_fetchDue)
        fetch();
}

void RunningText::onAnswer(quint64 request, const QJsonValue& answer)
{
    if (request != m_request || !m_waitingAnswer)
        return;
    m_waitingAnswer = false;
    index = 0;
    adsList.clear();
    // A missing or non-array "ads_list" reads as an empty array and so leads to the wait.
    const QJsonValue rows = answer.toObject().value(QStringLiteral("ads_list"));
    for (const QJsonValue& row : rows.toArray())
        adsList.append(Ads(row).message.toString());
    if (adsList.isEmpty()) {
        startWait();
        return;
    }
    if (isHidden())
        show();
    startPass();
}

void RunningText::onFailure(quint64 request)
{
    if (request != m_request || !m_waitingAnswer)
        return;
    m_waitingAnswer = false;
    startWait();
}

void RunningText::startWait()
{
    scheduleTimer.start(TimerClock::delay(WAIT_MS));
}

void RunningText::startPass()
{
    newsTicker->setText(adsList.value(index));
    const QSizeF text = newsTicker->document()->size();
    // The width is at least one pixel and rounded up, so a fraction of the last glyph is not cut
    // off.
    newsTicker->resize(qMax(1, qCeil(newsTicker->document()->idealWidth())), qCeil(text.height()));
    m_textY = (height() - newsTicker->height()) / 2;
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels: at a ratio of 1.5 a 200x40 label gets a 300x60 picture, painted as
    // 200x40.
    m_text = QPixmap(newsTicker->size() * dpr);
    m_text.setDevicePixelRatio(dpr);
    m_text.fill(Qt::transparent);
    // Drawing without the window background keeps the picture transparent, so the band shows
    // behind the letters.
    newsTicker->render(&m_text, QPoint(), QRegion(), QWidget::DrawChildren);
    // Only the height changes here; the label already stands at the right edge, put there by the
    // last pass, a resize or stopRunningText.
    moveText(newsTicker->x());
    runningTextTimer.stop();
    m_passWidth = width();
    m_moving = true;
    if (isVisible())
        runningTextTimer.start(TimerClock::delay(STEP_MS));
}

// The hidden label's geometry serves as the picture's position. The old rectangle must be taken
// before the move, or the repaint would leave a trail.
void RunningText::moveText(int x)
{
    const QRect before = newsTicker->geometry();
    newsTicker->move(x, m_textY);
    repaint(before.united(newsTicker->geometry()));
}

void RunningText::step()
{
    const int x = newsTicker->x() - speed;
    moveText(x);
    // A 300 px message starting at 800 is done when x reaches -300, after 1100 / 4 = 275 steps.
    if (newsTicker->width() + x > 0)
        return;
    moveText(m_passWidth);
    runningTextTimer.stop();
    m_moving = false;
    if (++index < adsList.size())
        startPass();
    else
        fetch();
}

// fetchGapTimer keeps running, so a restart straight afterwards still respects the gap; clearing
// m_fetchDue keeps its end from sending a fetch.
void RunningText::stopRunningText()
{
    runningTextTimer.stop();
    m_moving = false;
    m_text = QPixmap();
    scheduleTimer.stop();
    m_fetchDue = false;
    ++m_request;
    m_waitingAnswer = false;
    newsTicker->setText(QString());
    newsTicker->move(width(), m_textY);
    hide();
}

void RunningText::resizeEvent(QResizeEvent*)
{
    // Until a pass runs the text waits at the right edge.
    if (!m_moving)
        newsTicker->move(width(), m_textY);
}

void RunningText::showEvent(QShowEvent*)
{
    if (m_moving && !runningTextTimer.isActive())
        runningTextTimer.start(TimerClock::delay(STEP_MS));
}

void RunningText::hideEvent(QHideEvent*)
{
    runningTextTimer.stop();
}

void RunningText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor band = Theme::surface();
    band.setAlpha(215);
    p.fillRect(rect(), band);
    p.fillRect(QRect(0, height() - 2, width(), 2), Theme::accent());
    if (!m_text.isNull())
        p.drawPixmap(newsTicker->pos(), m_text);
}
