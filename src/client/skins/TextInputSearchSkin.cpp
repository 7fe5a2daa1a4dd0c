/*
 * Styles a line edit once, at construction, through its font, palette and style sheet; after that
 * Qt switches the focus and disabled rules by itself. The state name is worked out on request by
 * TextInputSkin, so both kinds of input share one set of rules.
 */
#include "client/skins/TextInputSearchSkin.h"

#include "client/skins/TextInputSkin.h"
#include "client/skins/Theme.h"

#include <QLineEdit>
#include <QPalette>

TextInputSearchSkin::TextInputSearchSkin(QLineEdit* host) : QObject(host), m_host(host)
{
    // Raises a smaller minimum to 200 but keeps a larger one, such as 300.
    host->setMinimumWidth(qMax(host->minimumWidth(), MIN_WIDTH));
    host->setFont(Theme::font(Theme::FONT_BODY));
    QPalette pal = host->palette();
    // The hint's colour is set here because the style sheet below has no rule for it.
    pal.setColor(QPalette::PlaceholderText, Theme::textMuted());
    pal.setColor(QPalette::Text, Theme::text());
    host->setPalette(pal);
    host->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 2px solid %2;"
                                       " border-radius: 14px; padding: 4px 16px; color: %3; }"
                                       " QLineEdit:focus { border-color: %4; }"
                                       " QLineEdit:disabled { color: %5; }")
                            .arg(Theme::css(Theme::surfaceRaised()), Theme::css(Theme::border()),
                                 Theme::css(Theme::text()), Theme::css(Theme::accent()),
                                 Theme::css(Theme::textMuted())));
}

QString TextInputSearchSkin::state(const QLineEdit* host)
{
    return TextInputSkin::state(host);
}
