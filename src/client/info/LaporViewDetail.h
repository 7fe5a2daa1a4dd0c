#pragma once

#include "client/views/PopUpContainer.h"

#include <QJsonObject>

class QLabel;
class QListWidget;
class QPushButton;

// One report of the archive: its date, status and text, and the service's replies.
class LaporViewDetail : public PopUpContainer
{
    Q_OBJECT
public:
    explicit LaporViewDetail(QWidget* parent = nullptr);

    // The report's date, status and text, each where the row has it; the date as sent.
    void setData(const QJsonObject& row);
    // A reply: a date line above a text line.
    void addReply(const QJsonObject& reply);

    QString title() const;
    QLabel* txtDate;
    QLabel* txtStatus;
    QLabel* txtDetail;
    QListWidget* detailList;
    QPushButton* btClose;

protected:
    void opening() override;

private:
    QLabel* m_title;
};
