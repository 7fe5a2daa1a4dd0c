#include "client/views/PrivacyView.h"

#include "client/core/MainView.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/account/ProfileView.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

PrivacyView::PrivacyView(QWidget* parent) : PanelFrame(parent)
{
    setObjectName(QStringLiteral("privacyView"));
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    closeLabel = new QLabel(DialogParts::tr(QStringLiteral("close")), this);
    closeLabel->setFont(Theme::font(Theme::FONT_SMALL));
    closeLabel->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::textMuted())));
    closeImage = new QLabel(QStringLiteral("\u2715"), this);
    closeImage->setFont(Theme::font(Theme::FONT_TITLE));
    closeImage->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    for (QLabel* l : {closeLabel, closeImage}) {
        l->installEventFilter(this);
        top->addWidget(l);
    }
    content()->addLayout(top);

    headerRow = new QFrame(this);
    auto* header = new QVBoxLayout(headerRow);
    header->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = DialogParts::textLabel(Theme::FONT_BODY, headerRow, true);
    heading->setText(DialogParts::tr(QStringLiteral("pleaselogin")));
    heading->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::text())));
    header->addWidget(heading);
    content()->addWidget(headerRow);
    separator = new QFrame(this);
    separator->setFixedHeight(2);
    separator->setStyleSheet(QStringLiteral("background: %1").arg(Theme::css(Theme::border())));
    content()->addWidget(separator);

    profileView = new ProfileView(this);
    // A frame inside a frame: the inner one keeps narrow margins.
    profileView->layout()->setContentsMargins(16, 12, 16, 12);
    content()->addWidget(profileView);
    setState(defaultState);
}

void PrivacyView::setState(const QString& state)
{
    m_state = state.isEmpty() ? defaultState : state;
    const bool form = m_state == profileState || m_state == contentPrivacyState;
    headerRow->setVisible(m_state == contentPrivacyState);
    separator->setVisible(m_state == contentPrivacyState);
    profileView->setVisible(form);
    if (form)
        profileView->init();
}

bool PrivacyView::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == closeLabel || watched == closeImage) &&
        event->type() == QEvent::MouseButtonRelease) {
        if (MainView* root = MainView::existing())
            root->setCurrentState(QString());
        return true;
    }
    return PanelFrame::eventFilter(watched, event);
}
