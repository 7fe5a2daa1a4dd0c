#include "client/views/ProgressAlert.h"

#include "client/views/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

ProgressAlert::ProgressAlert(QWidget* parent) : PopUpContainer(parent)
{
    setBoxWidth(520);
    m_text = DialogParts::textLabel(24, box());
    m_text->setAlignment(Qt::AlignCenter);
    progressbar = new QProgressBar(box());
    progressbar->setObjectName(QStringLiteral("progressbar"));
    progressbar->setTextVisible(false);
    progressbar->setFixedHeight(14);
    boxLayout()->addWidget(m_text);
    boxLayout()->addWidget(progressbar);
    m_messageNotifier = message.addNotifier([this] { m_text->setText(message.value()); });
    setProgress(0, 100);
}

void ProgressAlert::setProgress(double current, double total)
{
    m_current = current;
    m_total = total;
    // The bar counts in the caller's own units, the total its end.
    const int end = qMax(1, qRound(total));
    progressbar->setRange(0, end);
    progressbar->setValue(qBound(0, qRound(current), end));
}
