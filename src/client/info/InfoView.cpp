/*
 * Builds the common frame of the information views: a header, a notice line and a content layout
 * that takes the remaining height. The notice methods all write to the one reminder, so a later
 * call replaces the earlier text. The close button runs the virtual close(), which by default
 * closes the keyboard and then stops through InfoActions.
 */
#include "client/info/InfoView.h"

#include "client/info/InfoActions.h"
#include "client/skins/Theme.h"
#include "client/views/ReminderView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

InfoView::InfoView(QWidget* parent) : QFrame(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 8, 16, 8);
    outer->setSpacing(6);

    m_header = new QWidget(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(m_header);
    m_title->setObjectName(QStringLiteral("titleHeader"));
    // Shows the title literally; by default a label would detect markup in it and render it as
    // rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Theme::font(Theme::FONT_TITLE, true));
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    m_close = new QToolButton(m_header);
    m_close->setObjectName(QStringLiteral("formClose"));
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setFont(Theme::font(Theme::FONT_TITLE));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setAutoRaise(true);
    m_close->setStyleSheet(QStringLiteral("color: white; background: transparent; border: none"));
    header->addWidget(m_title, 1);
    header->addWidget(m_close);
    outer->addWidget(m_header);

    m_reminder = new ReminderView(this);
    m_reminder->setObjectName(QStringLiteral("reminder"));
    outer->addWidget(m_reminder);

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    // The content layout is created without a parent; adding it here gives it to the outer layout.
    outer->addLayout(m_content, 1);

    // The call is virtual, so a derived view's close() runs. It also hides QWidget::close(), so
    // the button does not close the widget by itself.
    connect(m_close, &QToolButton::clicked, this, [this] { close(); });
}

QString InfoView::title() const
{
    return m_title->text();
}

void InfoView::setTitle(const QString& title)
{
    m_title->setText(title);
}

void InfoView::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void InfoView::setHeaderShown(bool shown)
{
    m_header->setVisible(shown);
}

void InfoView::emptyLayout(QLayout* layout)
{
    // takeAt() hands the item over to the caller, hence the delete below.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so a widget may trigger this from its own signal
            // handler; hiding it first takes it off the screen at once.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void InfoView::showWaiting()
{
    m_reminder->setTimeOut(ReminderView::INDETERMINATE);
    m_reminder->setText(InfoActions::text(QStringLiteral("pleasewait")));
}

void InfoView::clearNotice()
{
    m_reminder->setText(QString());
}

void InfoView::showRequestError()
{
    m_reminder->setTimeOut(ReminderView::TIMEOUT_DEFAULT);
    m_reminder->setText(InfoActions::text(QStringLiteral("httprequesterror")));
}

void InfoView::close()
{
    InfoActions::closeKeyboard();
    InfoActions::stop(true);
}

void InfoView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    QColor c = m_background;
    // The alpha goes into a copy, so backgroundColor() still returns the colour as it was set.
    c.setAlphaF(0.9);
    p.fillRect(rect(), c);
    // The base class paints after the fill, which would otherwise cover the frame.
    QFrame::paintEvent(event);
}
