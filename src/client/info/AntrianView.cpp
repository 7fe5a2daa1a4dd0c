/*
 * Shows a board of tiles filled from one server answer. getListContents() empties the model, sends
 * the request and, once answered, sets the colour, date and time and adds one item for each entry
 * of the "value" array. Each item carries its whole entry under one role for the tile delegate.
 * The refresh button sends the last parameter again.
 */
#include "client/info/AntrianView.h"

#include "client/info/InfoRequest.h"
#include "client/info/InfoValues.h"
#include "client/info/ItemAntrianRenderer.h"
#include "client/skins/Theme.h"
#include "foundation/services/ProductServices.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QToolButton>

using namespace Qt::StringLiterals;

AntrianView::AntrianView(QWidget* parent)
    : InfoView(parent), antrianList(new QStandardItemModel(this)), m_request(new InfoRequest(this))
{
    setObjectName(u"antrianView"_s);
    setBackgroundColor(QColor(0xE3, 0xE3, 0xF2));
    auto* top = new QHBoxLayout;
    dateCurr = new QLabel(this);
    dateCurr->setObjectName(u"dateCurr"_s);
    timeCurr = new QLabel(this);
    timeCurr->setObjectName(u"timeCurr"_s);
    refresh = new QToolButton(this);
    refresh->setObjectName(u"refresh"_s);
    refresh->setText(u"\u21bb"_s);
    refresh->setAutoRaise(true);
    // The casts give the braced list a single element type; a mix of QLabel* and QToolButton*
    // would not compile here.
    for (QWidget* w : {static_cast<QWidget*>(dateCurr), static_cast<QWidget*>(timeCurr),
                       static_cast<QWidget*>(refresh)}) {
        QFont f = w->font();
        f.setPixelSize(24);
        f.setBold(true);
        w->setFont(f);
        w->setStyleSheet(u"color: white; background: transparent; border: none"_s);
    }
    top->addWidget(dateCurr);
    top->addSpacing(16);
    top->addWidget(timeCurr);
    top->addStretch(1);
    top->addWidget(refresh);
    content()->addLayout(top);

    productList = new QListView(this);
    productList->setObjectName(u"productList"_s);
    productList->setModel(antrianList);
    productList->setViewMode(QListView::IconMode);
    productList->setResizeMode(QListView::Adjust);
    productList->setMovement(QListView::Static);
    productList->setSpacing(12);
    // The view may then measure one tile and use that size for the others, so the delegate must
    // give the same size for each entry.
    productList->setUniformItemSizes(true);
    productList->setSelectionMode(QAbstractItemView::NoSelection);
    // A view does not own its delegate, so the list is made its parent to have it deleted along
    // with it.
    productList->setItemDelegate(new ItemAntrianRenderer(productList));
    productList->setStyleSheet(u"QListView { background: transparent; border: none }"_s +
                               Theme::thinScrollBarCss());
    content()->addWidget(productList, 1);
    // The refresh repeats the channel's parameter, so it shows the same board again.
    connect(refresh, &QToolButton::clicked, this, [this] { getListContents(m_lastParam, true); });
}

void AntrianView::getListContents(const QString& param, bool showProgress)
{
    m_lastParam = param;
    if (showProgress)
        showWaiting();
    clearData();
    FieldMap fields;
    // An empty parameter sends no "addParam" field at all, not an empty one.
    if (!param.isEmpty())
        fields.insert(u"addParam"_s, param);
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getAntrianList(fields); }, ProductServices::COMPLETED,
        [this](const QJsonValue& value) {
            clearNotice();
            // Filling must start from an empty model, even if rows were added after the request
            // went out.
            clearData();
            const QJsonObject answer = value.toObject();
            // Colour, date and time change only when the answer carries them; otherwise the
            // earlier ones stay.
            if (const auto c = InfoValues::styleColor(answer.value("backgroundColor"_L1)))
                setBackgroundColor(*c);
            if (answer.contains("current_date"_L1))
                dateCurr->setText(InfoValues::text(answer.value("current_date"_L1)));
            if (answer.contains("current_time"_L1))
                timeCurr->setText(InfoValues::text(answer.value("current_time"_L1)));
            // A "value" that is missing or not an array gives an empty board, and an entry that is
            // not an object still gets a tile, with empty data.
            for (const QJsonValue& v : answer.value("value"_L1).toArray()) {
                auto* item = new QStandardItem;
                item->setData(v.toObject(), ItemAntrianRenderer::EntryRole);
                antrianList->appendRow(item);
            }
        },
        [this] { showRequestError(); });
}

void AntrianView::clearData()
{
    antrianList->clear();
}
