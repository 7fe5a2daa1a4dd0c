/*
 * Styles a text widget through its font, palette and a style sheet that is built again when the
 * underline is switched. The state name is read from the host on request and not stored, so it
 * follows the text, hint and enabled flag without any signals.
 */
#include "client/skins/TextInputSkin.h"

#include "client/skins/Theme.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

TextInputSkin::TextInputSkin(QWidget* host) : QObject(host), m_host(host)
{
    host->setFont(Theme::font(Theme::FONT_BODY));
    QPalette pal = host->palette();
    pal.setColor(QPalette::PlaceholderText, Theme::textMuted());
    pal.setColor(QPalette::Text, Theme::text());
    pal.setColor(QPalette::Highlight, Theme::accent());
    host->setPalette(pal);
    restyle();
}

void TextInputSkin::setUnderline(bool on)
{
    // An unchanged setting returns early, so the style sheet is not applied again for nothing.
    if (m_underline == on)
        return;
    m_underline = on;
    restyle();
}

QString TextInputSkin::state(const QWidget* host)
{
    // A host of another type leaves both strings empty and so gets a plain state without a prompt.
    QString text;
    QString prompt;
    if (auto* line = qobject_cast<const QLineEdit*>(host)) {
        text = line->text();
        prompt = line->placeholderText();
    } else if (auto* area = qobject_cast<const QPlainTextEdit*>(host)) {
        text = area->toPlainText();
        prompt = area->placeholderText();
    }
    // An empty, disabled field with a hint gives "disabledWithPrompt"; once it holds text it gives
    // "disabled".
    const bool withPrompt = text.isEmpty() && !prompt.isEmpty();
    const QString base = host->isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
    return withPrompt ? base + QStringLiteral("WithPrompt") : base;
}

void TextInputSkin::restyle()
{
    const QString line = m_underline
                             ? QStringLiteral("2px solid %1").arg(Theme::css(Theme::border()))
                             : QStringLiteral("none");
    // Follows the same switch as the resting line, or focus would bring back an underline that was
    // turned off.
    const QString focus = m_underline
                              ? QStringLiteral("2px solid %1").arg(Theme::css(Theme::accent()))
                              : QStringLiteral("none");
    // Using the host's class as the selector keeps the rules off child widgets of other classes,
    // which a sheet without a selector would style too.
    const QString cls = QString::fromLatin1(m_host->metaObject()->className());
    m_host->setStyleSheet(
        QStringLiteral("%1 { background: transparent; border: none;"
                       " border-bottom: %2; padding: 6px 2px; color: %3; }"
                       " %1:focus { border-bottom: %4; }"
                       " %1:disabled { color: %5; }")
            .arg(cls, line, Theme::css(Theme::text()), focus, Theme::css(Theme::textMuted())));
}
