#pragma once

#include "client/views/PopUpContainer.h"

#include <QProperty>
#include <QString>

class QLabel;
class QProgressBar;

// The progress pop-up: a line of text over a progress bar, on a see-through backdrop. It
// has no control of its own; the controller closes it.
class ProgressAlert : public PopUpContainer
{
    Q_OBJECT
public:
    explicit ProgressAlert(QWidget* parent = nullptr);

    QProperty<QString> message;
    double currentProgress() const { return m_current; }
    double totalProgress() const { return m_total; }
    void setProgress(double current, double total);
    void setCurrentProgress(double current) { setProgress(current, m_total); }

    QProgressBar* progressbar;

private:
    QLabel* m_text;
    QPropertyNotifier m_messageNotifier;
    double m_current = 0;
    double m_total = 100;
};
