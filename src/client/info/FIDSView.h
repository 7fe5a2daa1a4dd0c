#pragma once

#include "client/info/InfoView.h"

class FIDSView : public InfoView
{
    Q_OBJECT
public:
    explicit FIDSView(QWidget* parent = nullptr) : InfoView(parent) {}
    void getFIDS(const QString& param, bool progress = true) { m_param = param; (void)progress; }
    QString lastParam() const { return m_param; }

private:
    QString m_param;
};
