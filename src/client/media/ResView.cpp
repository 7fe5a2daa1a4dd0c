#include "client/media/ResView.h"

#include "foundation/manager/LanguageManager.h"
#include "client/skins/Theme.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>

ResView::ResView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("resView"));
    setStyleSheet(QStringLiteral("#resView { background: %1; border-radius: 14px; }")
                      .arg(Theme::css(Theme::surface())));
    auto* column = new QVBoxLayout(this);
    resOption = new QComboBox(this);
    bytepersec = new QLabel(this);
    autoLabel = new QLabel(this);
    autoLabel->installEventFilter(this);
    column->addWidget(resOption);
    column->addWidget(bytepersec);
    column->addWidget(autoLabel);
    connect(resOption, &QComboBox::activated, this, &ResView::resolutionChosen);
    showAuto();
}

void ResView::setAuto(bool on)
{
    m_auto = on;
    showAuto();
}

void ResView::showAuto()
{
    const QString text =
        LanguageManager::instance().getTranslation(QStringLiteral("autoresolution"));
    autoLabel->setText(m_auto ? QString(text + QStringLiteral(" \u2713")) : text);
}

bool ResView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == autoLabel && event->type() == QEvent::MouseButtonRelease) {
        setAuto(!m_auto);
        Q_EMIT autoToggled(m_auto);
    }
    return QFrame::eventFilter(watched, event);
}

void ResView::setResList(RecordList<Res> list)
{
    m_resList = std::move(list);
    resOption->clear();
    for (const ResPtr& r : m_resList)
        resOption->addItem(r ? r->res_name.value().toString() : QString());
}
