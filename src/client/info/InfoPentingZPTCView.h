#pragma once

#include "client/info/InfoView.h"

class InfoPentingZPTCView : public InfoView
{
    Q_OBJECT
public:
    explicit InfoPentingZPTCView(QWidget* parent = nullptr) : InfoView(parent) {}
    void getListInfo(const QString& param, bool progress = true) { m_param = param; (void)progress; }
    QString lastParam() const { return m_param; }

private:
    QString m_param;
};
