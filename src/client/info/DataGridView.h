#pragma once

#include "client/info/InfoView.h"

#include <QJsonObject>

class DataGridCellClickedEvent;
class InfoRequest;
class InfoTableView;
class QLabel;

// A table that the server describes in one answer: columns, rows, colours, a title and a
// footer line, optional step scrolling, and row actions ("buy", "webview").
class DataGridView : public InfoView
{
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr);

    void getTableContents(const QString& param, bool showProgress = true);
    // The signed-in customer's reports in place of the rows; url is not sent.
    void getDataTable(const QString& url);
    // Empties the rows and stops the step scrolling.
    void clearData();

    QString lastParam() const { return m_lastParam; }
    bool enableAnimation() const { return m_animation; }

    InfoTableView* datagridControl;
    QLabel* tableTitle;
    QLabel* tableFooter;

private:
    void onAnswer(const QJsonObject& answer);
    void onCellClicked(const DataGridCellClickedEvent& event);

    InfoRequest* m_request;
    InfoRequest* m_reports;
    QString m_lastParam;
    bool m_hasParam = false;
    bool m_animation = false;
};
