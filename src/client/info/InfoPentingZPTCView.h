#pragma once

#include "client/info/InfoView.h"

#include <QJsonObject>

class DataGridCellClickedEvent;
class InfoRequest;
class InfoTableView;

// The important numbers: offices with their telephone numbers, each with a call and an SMS
// icon that hand the number to the dialler or the messages.
class InfoPentingZPTCView : public InfoView
{
    Q_OBJECT
public:
    static inline const QString CALL_ICON = QStringLiteral("@Embed('kavro/assets/ic-call.png')");
    static inline const QString SMS_ICON = QStringLiteral("@Embed('kavro/assets/ic-sms.png')");

    explicit InfoPentingZPTCView(QWidget* parent = nullptr);

    void getListInfo(const QString& param);
    void clearData();
    QString lastParam() const { return m_lastParam; }
    // The rows of an answer: one per number, the office's name on its first.
    static QList<QJsonObject> rowsOf(const QJsonValue& answer);

    InfoTableView* tableInfo;

private:
    void onCellClicked(const DataGridCellClickedEvent& event);

    InfoRequest* m_request;
    QString m_lastParam;
};
