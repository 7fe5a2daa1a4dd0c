/*
 * Hands out the game runner from a replaceable factory and falls back to a placeholder that shows
 * just a notice.
 */
#include "client/media/MovieRunner.h"

#include "client/skins/Theme.h"

#include <QLabel>
#include <QPointer>

namespace {
MovieRunner::Factory& factory()
{
    // Built on first use, so setFactory may run early in start-up.
    static MovieRunner::Factory fn;
    return fn;
}
} // namespace

MovieRunner* MovieRunner::create(QWidget* parent)
{
    if (factory())
        return factory()(parent);
    return new PlaceholderMovieRunner(parent);
}

void MovieRunner::setFactory(Factory fn)
{
    factory() = std::move(fn);
}

PlaceholderMovieRunner::PlaceholderMovieRunner(QWidget* parent) : MovieRunner(parent)
{
    auto* notice = new QLabel(QStringLiteral("This game is not available on this device."), parent);
    notice->setObjectName(QStringLiteral("gameNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setFont(Theme::font(Theme::FONT_TITLE));
    notice->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    m_notice = notice;
}

PlaceholderMovieRunner::~PlaceholderMovieRunner()
{
    // The notice is a child of parent, not of this runner, so it must be deleted here.
    delete m_notice;
}
