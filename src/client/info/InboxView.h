#pragma once

#include "client/info/InfoView.h"

class InfoRequest;
class QLabel;
class QListView;
class QStandardItemModel;

// The inbox: the messages of a table channel with "type_inbox", and the selected one's
// title, date and text.
class InboxView : public InfoView
{
    Q_OBJECT
public:
    static constexpr int MessageRole = Qt::UserRole + 1;

    explicit InboxView(QWidget* parent = nullptr);

    void getListContents(const QString& param, bool showProgress = true);
    void clearData();
    QString lastParam() const { return m_lastParam; }

    QListView* inboxList;
    QStandardItemModel* inboxDetailList;
    QWidget* groupDetail;
    QLabel* lblTitle;
    QLabel* lblDescription;

private:
    void showMessage(const QModelIndex& index);

    InfoRequest* m_request;
    QString m_lastParam;
    bool m_hasParam = false;
};
