/*
 * Builds a rounded panel from a table of translated lines, one label for each, with the notice
 * line beneath them. The constructor creates the labels and keeps them in m_lines, and the resize
 * handler walks that list to refit their heights.
 */
#include "client/account/AboutView.h"

#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"

#include <QBoxLayout>
#include <QLabel>

AboutView::AboutView(QWidget* parent) : QFrame(parent), m_reminder(new ReminderView(this))
{
    setObjectName(QStringLiteral("aboutView"));
    // The selector matches the object name set above, so the background and rounding stay off
    // child widgets.
    setStyleSheet(QStringLiteral("#aboutView { background: %1; border-radius: 18px; }"
                                 " QLabel { background: transparent; }")
                      .arg(Theme::css(Theme::surface())));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(56, 48, 56, 32);
    box->setSpacing(18);

    struct Line
    {
        QString text;
        int size;
        bool bold;
        QColor color;
    };
    const Line lines[] = {
        {DialogParts::tr(QStringLiteral("abouttitle")), Theme::FONT_TITLE + 6, true, Theme::text()},
        {QString(DialogParts::tr(QStringLiteral("version")) + QLatin1Char(' ') +
                 QStringLiteral(PELMATV_VERSION)),
         Theme::FONT_BODY, false, Theme::accent()},
        {DialogParts::tr(QStringLiteral("aboutdescription")), Theme::FONT_BODY, false,
         Theme::text()},
        {DialogParts::tr(QStringLiteral("aboutcontact")), Theme::FONT_BODY, false,
         Theme::textMuted()},
        {DialogParts::tr(QStringLiteral("aboutcopyright")), Theme::FONT_SMALL, false,
         Theme::textMuted()},
    };
    for (const Line& l : lines) {
        QLabel* label = DialogParts::textLabel(l.size, this, l.bold);
        label->setText(l.text);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(l.color)));
        box->addWidget(label);
        m_lines.append(label);
    }
    // The stretch takes the spare height, which keeps the text at the top and pushes the notice to
    // the bottom edge.
    box->addStretch();
    box->addWidget(m_reminder);
}

void AboutView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Wrapped lines keep the height their text needs at the panel's width.
    const QMargins m = layout()->contentsMargins();
    // Clamped at 0 because a panel narrower than its 112 pixels of side margins would give a
    // negative width.
    const int w = qMax(0, width() - m.left() - m.right());
    for (QLabel* l : std::as_const(m_lines))
        l->setMinimumHeight(l->heightForWidth(w));
}
