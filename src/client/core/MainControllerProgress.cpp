// The progress pop-up.
#include "client/core/MainController.h"
#include "client/core/MainView.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

// Draws a dark panel over the main view with a message and a progress bar. progressView points to
// the panel while it is up; showing again changes only the text, and updating or closing does
// nothing without a panel.
void MainController::showProgressView(const QString& message, double current, double total)
{
    if (!instance)
        return;
    if (progressView) {
        progressView->findChild<QLabel*>()->setText(message);
        return;
    }
    auto* box = new QFrame(instance);
    box->setObjectName(QStringLiteral("progressView"));
    box->setStyleSheet(QStringLiteral("#progressView { background: rgba(0,0,0,180); }"
                                      " QLabel { color: white; font-size: 26px; }"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* label = new QLabel(message, box);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    auto* bar = new QProgressBar(box);
    bar->setObjectName(QStringLiteral("progressbar"));
    // The upper end is at least 1, because Qt shows a busy indicator for a range of 0 to 0. A
    // total of 0 or 0.5 thus gives 0 to 1.
    bar->setRange(0, qMax(1, int(total)));
    bar->setValue(int(current));
    bar->setFixedWidth(qMin(480, instance->width() / 2));
    column->addWidget(label);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    column->addStretch(1);
    box->setGeometry(instance->rect());
    box->show();
    box->raise();
    progressView = box;
}

void MainController::updateProgressView(double current)
{
    if (progressView)
        progressView->findChild<QProgressBar*>()->setValue(int(current));
}

void MainController::closeProgressView()
{
    if (progressView)
        progressView->deleteLater();
    // Cleared at once, as deleteLater acts only later; a new panel can be made straight away.
    progressView = nullptr;
}
