#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/Product.h"
#include "foundation/model/Share.h"

#include <QList>
#include <QPair>

class ProductServices;
class QLabel;
class QListView;
class QStandardItemModel;
class WebView;

// The share panel for what plays: the server's share targets as tiles; a tapped target's
// address opens in the panel's own web page (http and https) or goes to the system.
class ShareView : public PanelFrame
{
    Q_OBJECT
public:
    explicit ShareView(QWidget* parent = nullptr);
    ~ShareView() override;

    // Set by the controller before getShareList.
    ProductPtr product;
    QString customer_id;

    // Loads the targets once for the life of the panel; a failure closes the panel.
    void getShareList();
    // Builds the target's address and opens it.
    void doShare(const SharePtr& share);

    // The share page of the item at this target.
    QString getSharePage(const Share& share) const;
    // The item's title, else the target's.
    QString getShareTitle(const Share& share) const;
    // The address a tap on the target opens.
    QString shareAddress(const Share& share) const;
    // Replaces each "%name%" of the template whose name is listed, in one pass: an inserted
    // value is never scanned again. Values are inserted as given.
    static QString fillTemplate(const QString& tpl, const QList<QPair<QString, QString>>& values);

    // Closes the open page, else hides the panel.
    void onCloseView();

    QList<SharePtr> medsosList;
    QListView* shareOptList;
    WebView* webView;
    QLabel* titleName;
    QLabel* btnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setTargets(const QList<SharePtr>& targets);
    void registerBack();
    void unregisterBack();

    ProductServices* m_service;
    QStandardItemModel* m_model;
    bool m_loading = false;
    bool m_backRegistered = false;
};
