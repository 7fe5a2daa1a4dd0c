/*
 * Builds the resolution panel and refills its drop-down whenever a new rendition list is set.
 */
#include "media/ResView.h"

#include "skins/Theme.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

ResView::ResView(QWidget* parent) : QFrame(parent)
{
    // The style rule selects by this name, so the background and corners apply to the frame and
    // not its children.
    setObjectName(QStringLiteral("resView"));
    setStyleSheet(QStringLiteral("#resView { background: %1; border-radius: 14px; }")
                      .arg(Theme::css(Theme::surface())));
    auto* column = new QVBoxLayout(this);
    resOption = new QComboBox(this);
    bytepersec = new QLabel(this);
    column->addWidget(resOption);
    column->addWidget(bytepersec);
}

void ResView::setResList(RecordList<Res> list)
{
    m_resList = std::move(list);
    resOption->clear();
    // A null record still gets an empty option, which keeps option indexes equal to list indexes.
    for (const ResPtr& r : m_resList)
        resOption->addItem(r ? r->res_name.value().toString() : QString());
}
