// The splash: the edition's picture, letterboxed, with the progress group and the
// try-again button beneath the logo.
#include "client/app/PelmaTV.h"
#include "client/components/BusyIndicator.h"
#include "client/core/MainView.h"
#include "client/skins/ButtonSkin.h"
#include "client/skins/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
// The coordinates in splashImage refer to this size; paintEvent scales the finished picture to the
// widget.
constexpr int kSplashW = 1920;
constexpr int kSplashH = 1080;
} // namespace

void PelmaTV::buildSplash()
{
    progressBar = new QWidget(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    auto* column = new QVBoxLayout(progressBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    progressIndicator = new BusyIndicator(progressBar);
    message = new QLabel(progressBar);
    message->setObjectName(QStringLiteral("message"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setFont(Theme::font(Theme::FONT_BODY));
    message->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Theme::css(Theme::text())));
    column->addWidget(progressIndicator, 0, Qt::AlignHCenter);
    column->addWidget(message);

    btnTryAgain = new QPushButton(this);
    btnTryAgain->setObjectName(QStringLiteral("btnTryAgain"));
    btnTryAgain->setFont(Theme::font(Theme::FONT_BODY, true));
    btnTryAgain->setMinimumSize(260, 64);
    new ButtonSkin(btnTryAgain);
    btnTryAgain->hide();
    connect(btnTryAgain, &QPushButton::clicked, this, &PelmaTV::appsAuth);
    // Before the start delay ends only the picture shows.
    progressBar->hide();
    // Failed and Refused leave the bar as it is, so the error text in it stays readable. The
    // layout follows each change, since a new message can need another height.
    connect(this, &PelmaTV::stateChanged, this, [this](State s) {
        if (s == State::Authenticating)
            progressBar->show();
        // The root container covers the splash: nothing of it keeps running underneath.
        else if (s == State::Accepted)
            progressBar->hide();
        layoutSplash();
    });
}

void PelmaTV::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSplash();
    // The main view is in no layout, so its size has to follow here; the pointer is null until a
    // start is accepted.
    if (m_mainView)
        m_mainView->setGeometry(rect());
}

// Places the group at 66% of the height, at most 900 wide, with the button beneath it. For a 1920
// by 1080 widget w is 900, x is 510 and top is 712, the fraction of 712.8 being dropped.
void PelmaTV::layoutSplash()
{
    const int w = qMin(width() - 80, 900);
    const int top = height() * 66 / 100;
    // The wrapped message makes the height depend on the width; the size hint serves when the
    // layout reports no such height.
    const int h = progressBar->layout()->heightForWidth(w) > 0
                      ? progressBar->layout()->heightForWidth(w)
                      : progressBar->sizeHint().height();
    progressBar->setGeometry((width() - w) / 2, top, w, h);
    const QSize b = btnTryAgain->sizeHint().expandedTo(btnTryAgain->minimumSize());
    // Reads the bar's new geometry, so the bar has to be placed first.
    btnTryAgain->setGeometry((width() - b.width()) / 2, progressBar->geometry().bottom() + 24,
                             b.width(), b.height());
}

QImage PelmaTV::splashImage() const
{
    // Painted once and kept in the mutable member; later repaints only scale it.
    if (!m_splash.isNull())
        return m_splash;
    QImage img(kSplashW, kSplashH, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(kSplashW / 2.0, kSplashH * 0.38), kSplashW * 0.65);
    glow.setColorAt(0, QColor(0x1f, 0x33, 0x55));
    glow.setColorAt(0.55, QColor(0x12, 0x19, 0x26));
    glow.setColorAt(1, Theme::background());
    // The image's memory starts uninitialised, so this fill must cover all of it before the shapes
    // go on.
    p.fillRect(img.rect(), glow);

    // The mark: a rounded screen with a play triangle.
    const QRectF screen(kSplashW / 2.0 - 150, kSplashH * 0.2, 300, 200);
    QLinearGradient face(screen.topLeft(), screen.bottomRight());
    face.setColorAt(0, Theme::accent().lighter(125));
    face.setColorAt(1, Theme::accent().darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(screen, 42, 42);
    p.setBrush(QColor(255, 255, 255, 235));
    const QPointF c = screen.center();
    // With the screen's centre at (960, 316) the corners are (926, 266), (1018, 316) and (926,
    // 366).
    p.drawPolygon(QPolygonF{c + QPointF(-34, -50), c + QPointF(58, 0), c + QPointF(-34, 50)});
    p.setBrush(Theme::accent().darker(150));
    p.drawRoundedRect(QRectF(c.x() - 70, screen.bottom() + 18, 140, 12), 6, 6);

    p.setPen(Theme::text());
    p.setFont(Theme::font(104, true));
    const QRectF title(0, screen.bottom() + 50, kSplashW, 140);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Pelma TV"));
    p.setPen(Theme::textMuted());
    p.setFont(Theme::font(36));
    p.drawText(QRectF(0, title.top() + 140, kSplashW, 60), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Live TV \u00b7 Films \u00b7 Radio"));
    return m_splash = img;
}

void PelmaTV::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The widget is marked opaque, so the bars beside the picture must be filled here or they
    // could keep old pixels.
    p.fillRect(rect(), Qt::black);
    // Letterboxed: the whole picture, centred, at its own aspect.
    const QImage img = splashImage();
    // A 1280 by 1024 widget gives a fit of 1280 by 720 and a target starting at y 152, with black
    // above and below.
    const QSize fit = img.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, img);
}
