/*
 * Creates widgets with the dialogs' fonts, sizes and colours already applied and returns plain
 * pointers, so a widget's lifetime rests with its Qt parent. A label made without a parent can be
 * passed on to scroller().
 */
#include "client/views/DialogParts.h"

#include "foundation/manager/LanguageManager.h"
#include "client/skins/ButtonSkin.h"
#include "client/skins/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace DialogParts {

QString tr(const QString& key)
{
    return LanguageManager::instance().getTranslation(key);
}

QPushButton* button(const QString& key, QWidget* parent)
{
    auto* b = new QPushButton(tr(key), parent);
    b->setFont(Theme::font(Theme::FONT_BODY, true));
    b->setMinimumSize(200, 64);
    new ButtonSkin(b);
    return b;
}

QLabel* textLabel(int pixelSize, QWidget* parent, bool bold)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(Theme::font(pixelSize, bold));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

QScrollArea* scroller(QWidget* content, QWidget* parent, int maxHeight)
{
    auto* s = new QScrollArea(parent);
    // setWidget() makes the scroll area the content's owner, which gives a parentless label its
    // parent.
    s->setWidget(content);
    // The content follows the viewport's width, so long text wraps; with the horizontal bar off,
    // overflow could not be reached by a bar.
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setMaximumHeight(maxHeight);
    s->setFocusPolicy(Qt::NoFocus);
    // The nested selector reaches the content widget inside the viewport, so the dialog's
    // background shows through.
    s->setStyleSheet(
        QStringLiteral(
            "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
            " QScrollBar:vertical { background: transparent; width: 10px; }"
            " QScrollBar::handle:vertical { background: %1; border-radius: 5px; min-height: 40px; }"
            " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
            .arg(Theme::css(Theme::border())));
    return s;
}

} // namespace DialogParts
