#pragma once

#include "client/info/InfoView.h"

class DataGridView : public InfoView
{
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr) : InfoView(parent) {}
    void getTableContents(const QString& param, bool progress = true) { m_param = param; (void)progress; }
    QString lastParam() const { return m_param; }

private:
    QString m_param;
};
