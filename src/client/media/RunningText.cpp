#include "client/media/RunningText.h"

RunningText::RunningText(QWidget* parent) : QWidget(parent)
{
    hide();
}

void RunningText::stopRunningText()
{
    m_fields.clear();
    hide();
}

void RunningText::getAdsList(const QVariantMap& fields)
{
    m_fields = fields;
}
