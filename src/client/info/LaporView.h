#pragma once

#include "client/info/InfoView.h"

class LaporView : public InfoView
{
    Q_OBJECT
public:
    explicit LaporView(QWidget* parent = nullptr) : InfoView(parent) {}
    void setData(const QString& param) { m_param = param; }
    void getDataLaporan(const QString& param, bool progress = true) { m_param = param; (void)progress; }
    QString lastParam() const { return m_param; }

private:
    QString m_param;
};
