/*
 * Polls a total over HTTP and shows its last nine digits in a row of labels. The first suitable
 * show event starts a single-shot timer; poll() sends the request, and both its outcomes arm the
 * timer again, so a slow server never has two polls open at once. totalOf() turns the body into a
 * number and setTotal() spreads it over the labels.
 */
#include "client/info/CounterView.h"

#include "client/components/OverlayCache.h"
#include "client/skins/Theme.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/Settings.h"
#include "foundation/util/HttpUtil.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>
#include <cmath>

using namespace Qt::StringLiterals;

CounterView::CounterView(QWidget* parent) : QFrame(parent)
{
    setObjectName(u"counterView"_s);
    hide();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(3);
    for (int i = 1; i <= DIGITS; ++i) {
        auto* digit = new QLabel(u"0"_s, this);
        digit->setObjectName(u"digit%1"_s.arg(i));
        digit->setAlignment(Qt::AlignCenter);
        digit->setFont(Theme::font(Theme::FONT_BODY, true));
        digit->setStyleSheet(u"color: white; background: #202020; border-radius: 4px"_s);
        digit->setMinimumWidth(22);
        row->addWidget(digit);
        digitLabels.append(digit);
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CounterView::poll);
    // Over the moving picture: drawn once, blended with each frame.
    m_cache = OverlayCache::attach(this);
}

void CounterView::setDelays(int firstMs, int laterMs)
{
    // Once polling has started the first delay is running or spent, so only the later one can
    // change; it counts from the next poll() on.
    if (!m_started)
        m_delay = firstMs;
    m_later = laterMs;
}

void CounterView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    start();
}

void CounterView::start()
{
    if (m_started)
        return;
    const auto& apps = AppsServices::getInstance()->apps;
    const std::optional<QStringList> features = apps ? apps->featureList.value() : std::nullopt;
    // Returning before m_started is set lets a later show try again, for example when the feature
    // list was not there yet.
    if (!features || !features->contains(AppsServices::FEATURE_VINTARO))
        return;
    m_started = true;
    arm();
}

void CounterView::arm()
{
    m_timer.start(m_delay);
}

void CounterView::poll()
{
    m_delay = m_later;
    const QString server = Settings::instance().value(u"counter/server_domain"_s);
    // Without an address the timer still runs on, so a setting filled in later is picked up
    // without a restart.
    if (server.isEmpty()) {
        arm();
        return;
    }
    const QUrl url(server + u"/vintaro/api/province/list"_s);
    HttpUtil::getInstance()->getHttpRequest(
        url, {}, this,
        [this](const QByteArray& body) {
            setTotal(totalOf(body));
            arm();
        },
        [this](const HttpFailure&) { arm(); });
}

qint64 CounterView::totalOf(const QByteArray& answer)
{
    const QJsonValue v = HttpUtil::responseJSON(answer).toObject().value("total_certificate"_L1);
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            d = 0;
    }
    // Texts such as "nan" and "inf" parse as doubles, so they have to be caught here.
    if (!std::isfinite(d) || d <= 0)
        return 0;
    // Larger totals than 64 bits hold show their last nine digits all the same.
    if (d >= 9.2e18)
        d = std::fmod(d, 1e9);
    // The value is now below 9.2e18 and fits 64 bits, so the cast is defined; 1234.9 gives 1234.
    return qint64(std::trunc(d));
}

void CounterView::setTotal(qint64 total)
{
    // Nine zeros go in front and the last nine characters are kept: 42 gives "000000042" and
    // 12345678901 gives "345678901".
    const QString text = QString(QString(DIGITS, u'0') + QString::number(qMax<qint64>(0, total))).right(DIGITS);
    for (int i = 0; i < DIGITS; ++i)
        digitLabels.at(i)->setText(text.mid(i, 1));
    // The overlay is drawn from a cache, which would go on showing the old digits.
    m_cache->invalidate();
}

QString CounterView::digits() const
{
    QString out;
    for (const QLabel* l : digitLabels)
        out += l->text();
    return out;
}
