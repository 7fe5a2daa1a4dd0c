/*
 * Shows the purchases from a JSON file in a read-only, numbered list. The constructor builds the
 * list and then loads the default file; an array entry is stored as it came in m_items, for
 * productList(), and as formatted text in the model.
 */
#include "client/account/MyCartView.h"
#include "client/skins/Theme.h"

#include "client/account/NumberedRowRenderer.h"
#include "client/views/DialogParts.h"
#include "foundation/util/HttpUtil.h"
#include "foundation/util/StringUtil.h"

#include <QFile>
#include <QJsonObject>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MyCartView::MyCartView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"mycart"_s));
    m_model = new QStandardItemModel(this);
    list = new QListView(this);
    list->setObjectName(u"productList"_s);
    list->setModel(m_model);
    // The 3 has to match the number of detail lines loadDefaultFromFile() puts in LinesRole, since
    // it sets the row height: 60 + 28 * 3 = 144 pixels.
    list->setItemDelegate(new NumberedRowRenderer(3, list));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A list of rows as wide as the page: it scrolls down only, with the theme's bar.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(u"QListView { background: transparent; }"_s + Theme::thinScrollBarCss());
    content()->addWidget(list, 1);
    fillHeight();
    loadDefaultFromFile();
}

void MyCartView::loadDefaultFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonValue decoded = HttpUtil::responseJSON(file.readAll());
    if (!decoded.isArray())
        return;
    // Nothing is cleared first, so a second call adds its rows after the earlier ones. Both
    // containers grow together, and an entry that is not an object still takes a row, so an index
    // means the same entry in both.
    for (const QJsonValue& v : decoded.toArray()) {
        m_items.append(v);
        const QJsonObject o = v.toObject();
        const auto t = [&o](QStringView key) { return StringUtil::valueText(o.value(key)); };
        auto* item = new QStandardItem;
        item->setData(t(u"product_name"), NumberedRowRenderer::TitleRole);
        item->setData(QStringList{t(u"currency") + u' ' + t(u"price") + u"  ·  "_s + t(u"transdate"),
                                  t(u"payment_type") + u"  ·  "_s + t(u"status"),
                                  t(u"descr")},
                      NumberedRowRenderer::LinesRole);
        m_model->appendRow(item);
    }
}
