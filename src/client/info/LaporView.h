#pragma once

#include "client/info/InfoView.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

class DataGridCellClickedEvent;
class FormRegistrasiView;
class InfoRequest;
class InfoTableView;
class LaporViewDetail;
class QLabel;
class QTabBar;
class QTimer;

// The report channel: an input tab with a form the server describes, and an archive tab
// with the customer's reports in a table that scrolls by itself and reloads every 65 s.
class LaporView : public InfoView
{
    Q_OBJECT
public:
    static constexpr int REFRESH_TICKS = 12;

    explicit LaporView(QWidget* parent = nullptr);

    // Remembers the channel's parameter; sends nothing.
    void setData(const QString& param);
    // The table part of the parameter, then the form part into the embedded form.
    void getDataLaporan(const QString& param, bool showProgress = true);
    void getDataLapor(const QString& url);
    void clearData();

    QString lastParam() const { return m_lastParam; }
    QStringList params() const { return m_params; }
    int animCounter() const { return m_counter; }
    // The selected tab; 1 is the archive.
    void setTab(int index);
    // One tick of the timer (every 5 s).
    void tick();

    QTabBar* tabViewType;
    QWidget* containerInputLapor;
    QWidget* containerListLaporan;
    FormRegistrasiView* formRegistrasi;
    InfoTableView* datagridControl;
    QLabel* tableTitle;
    QLabel* tableFooter;
    QPointer<LaporViewDetail> lastDetail;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void requestTable(bool reloadForm);
    void onAnswer(const QJsonObject& answer, bool reloadForm);
    void onCellClicked(const DataGridCellClickedEvent& event);
    void restartScrolling();

    InfoRequest* m_request;
    InfoRequest* m_reports;
    QTimer* m_timer;
    QString m_lastParam;
    QString m_tablePart;
    bool m_hasTablePart = false;
    QStringList m_params;
    bool m_animation = false;
    int m_counter = 0;
};
