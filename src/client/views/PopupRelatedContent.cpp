#include "client/views/PopupRelatedContent.h"

PopupRelatedContent::PopupRelatedContent(QWidget* parent) : PopUpContainer(parent)
{
    m_countdown.setSingleShot(true);
    m_countdown.setInterval(COUNTDOWN_MS);
    connect(&m_countdown, &QTimer::timeout, this, [this] {
        if (!m_items.isEmpty())
            Q_EMIT playRequested(m_items.first());
    });
}

void PopupRelatedContent::setRelatedContents(const RecordList<Product>& items)
{
    m_items = items.mid(0, 2);
}

void PopupRelatedContent::opening()
{
    m_countdown.start();
}

void PopupRelatedContent::closing(bool)
{
    m_countdown.stop();
}
