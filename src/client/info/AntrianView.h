#pragma once

#include "client/info/InfoView.h"

class InfoRequest;
class QLabel;
class QListView;
class QStandardItemModel;
class QToolButton;

// The queue board: picture tiles of the rides and their queues under the server's date and
// time, on a background colour the server chooses.
class AntrianView : public InfoView
{
    Q_OBJECT
public:
    explicit AntrianView(QWidget* parent = nullptr);

    void getListContents(const QString& param, bool showProgress = true);
    void clearData();
    QString lastParam() const { return m_lastParam; }

    QStandardItemModel* antrianList;
    QListView* productList;
    QLabel* dateCurr;
    QLabel* timeCurr;
    QToolButton* refresh;

private:
    InfoRequest* m_request;
    QString m_lastParam;
};
