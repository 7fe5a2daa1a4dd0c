/*
 * Builds the share form as a column of title, picture and send button, and starts hidden. The
 * picture's stretch of 1 gives it the spare height.
 */
#include "client/views/SharePreview.h"

#include "client/views/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

SharePreview::SharePreview(QWidget* parent) : PanelFrame(parent)
{
    title = DialogParts::textLabel(26, this, true);
    imgHolder = new QLabel(this);
    btSubmit = DialogParts::button(QStringLiteral("send"), this);
    content()->addWidget(title);
    content()->addWidget(imgHolder, 1);
    content()->addWidget(btSubmit, 0, Qt::AlignRight);
    hide();
}
