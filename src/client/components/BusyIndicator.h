#pragma once

#include <QVariantAnimation>
#include <QWidget>

// A spinning busy mark; it turns only while it is shown.
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {56, 56}; }
    // The ring turns only while the indicator is shown.
    bool isSpinning() const { return m_spin.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QVariantAnimation m_spin;
};
