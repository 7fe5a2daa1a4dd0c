/*
 * Shows a list of messages next to the text of the selected one. getListContents asks
 * ProductServices for a table, and its answer fills inboxDetailList with one item per message,
 * each holding the whole JSON object under MessageRole. Selecting a row leads to showMessage,
 * which reads that object back and fills the detail labels. The model is the only store of
 * messages, so emptying it drops them.
 */
#include "client/info/InboxView.h"

#include "client/info/InfoRequest.h"
#include "client/info/InfoValues.h"
#include "client/info/ItemInboxRenderer.h"
#include "foundation/services/ProductServices.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

InboxView::InboxView(QWidget* parent)
    : InfoView(parent), inboxDetailList(new QStandardItemModel(this)), m_request(new InfoRequest(this))
{
    setObjectName(u"inboxView"_s);
    setBackgroundColor(QColor(0x4B, 0x4B, 0x4B));
    auto* row = new QHBoxLayout;
    inboxList = new QListView(this);
    inboxList->setObjectName(u"inboxList"_s);
    inboxList->setModel(inboxDetailList);
    inboxList->setItemDelegate(new ItemInboxRenderer(inboxList));
    inboxList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    inboxList->setStyleSheet(u"QListView { background: transparent; border: none }"_s);
    inboxList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    row->addWidget(inboxList, 2);

    groupDetail = new QWidget(this);
    groupDetail->setObjectName(u"groupDetail"_s);
    auto* detail = new QVBoxLayout(groupDetail);
    lblTitle = new QLabel(groupDetail);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblDescription = new QLabel(groupDetail);
    lblDescription->setObjectName(u"lblDescription"_s);
    // Message text comes from the server, so it is shown literally, with no markup interpreted.
    for (QLabel* l : {lblTitle, lblDescription}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        l->setStyleSheet(u"color: white; background: transparent"_s);
    }
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPixelSize(22);
    lblTitle->setFont(f);
    detail->addWidget(lblTitle);
    detail->addWidget(lblDescription, 1);
    // The panel stays hidden until showMessage has a message to put in it.
    groupDetail->hide();
    row->addWidget(groupDetail, 3);
    content()->addLayout(row, 1);

    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would miss the changes.
    connect(inboxList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { showMessage(current); });
}

// Loads the messages for a parameter in place of the current ones. The list is emptied at once, so
// old messages don't stand under a new parameter while the answer is awaited.
void InboxView::getListContents(const QString& param, bool showProgress)
{
    // The comparison needs the previous parameter, so it comes before the assignment. Asking again
    // with the same one keeps the colour already set, and m_hasParam makes the first call count as
    // a change even when the parameter is empty.
    if (!m_hasParam || param != m_lastParam)
        setBackgroundColor(Qt::black);
    m_hasParam = true;
    m_lastParam = param;
    if (showProgress)
        showWaiting();
    clearData();
    const FieldMap fields{{u"addParam"_s, param}};
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getTableData(fields); },
        ProductServices::TABLE_DATA_COMPLETED,
        [this](const QJsonValue& value) {
            clearNotice();
            // Emptied again on arrival, so the answer replaces whatever rows are there.
            inboxDetailList->clear();
            const QJsonObject answer = value.toObject();
            // Without a usable colour in the answer the background stays as it is.
            if (const auto c = InfoValues::styleColor(answer.value("backgroundColor"_L1)))
                setBackgroundColor(*c);
            for (const QJsonValue& m : answer.value("data"_L1).toArray()) {
                auto* item = new QStandardItem;
                item->setData(m.toObject(), MessageRole);
                inboxDetailList->appendRow(item);
            }
        },
        [this] { showRequestError(); });
}

void InboxView::clearData()
{
    inboxDetailList->clear();
    lblTitle->clear();
    lblDescription->clear();
}

// Runs on each change of the current row.
void InboxView::showMessage(const QModelIndex& index)
{
    // The current index becomes invalid when the list is emptied, and there is no message to read
    // then.
    if (!index.isValid())
        return;
    const QJsonObject m = index.data(MessageRole).toJsonObject();
    groupDetail->show();
    lblTitle->setText(InfoValues::text(m.value("title"_L1)) + u'\n' +
                      InfoValues::text(m.value("date"_L1)));
    lblDescription->setText(InfoValues::text(m.value("description"_L1)));
}
