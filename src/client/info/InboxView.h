#pragma once

#include "client/info/InfoView.h"

class InboxView : public InfoView
{
    Q_OBJECT
public:
    explicit InboxView(QWidget* parent = nullptr) : InfoView(parent) {}
    void getListContents(const QString& param, bool progress = true) { m_param = param; (void)progress; }
    QString lastParam() const { return m_param; }

private:
    QString m_param;
};
