/*
 * Turns a JSON table answer into what the grid and the view around it show. blank() and apply()
 * write to the widgets the caller passes in Parts, while the other functions only read the answer
 * and return values, so the caller hands the rows to the grid itself. Nothing is kept between
 * calls.
 */
#include "client/info/InfoTableAnswer.h"

#include "client/info/InfoTableView.h"
#include "client/info/InfoValues.h"
#include "client/info/InfoView.h"
#include "foundation/util/StringUtil.h"

#include <QJsonArray>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

Qt::Alignment alignmentOf(const QString& name)
{
    const QString n = name.toLower();
    if (n == "left"_L1 || n == "start"_L1)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (n == "right"_L1 || n == "end"_L1)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (n == "justify"_L1)
        return Qt::AlignJustify | Qt::AlignVCenter;
    // An empty or unknown name ends here and is centred both ways.
    return Qt::AlignCenter;
}

// The key is also the stem of two others: "tableTitle" gives the text, "tableTitleAlign" the
// alignment and "tableTitleColor" the colour. Presence decides, not content, so a key with an
// empty text still shows the label.
void line(QLabel* label, const QJsonObject& answer, const QString& key)
{
    if (!answer.contains(key)) {
        label->clear();
        label->hide();
        label->setAlignment(Qt::AlignCenter);
        return;
    }
    label->setText(InfoValues::text(answer.value(key)));
    label->show();
    if (answer.contains(key + "Align"_L1))
        label->setAlignment(alignmentOf(InfoValues::text(answer.value(key + "Align"_L1))));
    if (const auto c = InfoValues::styleColor(answer.value(key + "Color"_L1)))
        label->setStyleSheet(u"color: %1; background: transparent"_s.arg(c->name()));
}

} // namespace

namespace InfoTableAnswer {

void blank(const Parts& parts)
{
    parts.view->setBackgroundColor(Qt::black);
    parts.grid->setColumns({}, parts.view->width());
    for (QLabel* l : {parts.title, parts.footer})
        l->hide();
}

void apply(const Parts& parts, const QJsonObject& answer)
{
    QList<InfoTableColumn> columns;
    for (const QJsonValue& h : answer.value("header"_L1).toArray())
        columns.append(InfoTableColumn::fromHeader(h.toObject()));
    // The shares are taken from the view's width at this moment; after a resize the grid needs
    // fitColumns() with the new width.
    parts.grid->setColumns(columns, parts.view->width());
    parts.view->setBackgroundColor(
        InfoValues::color(answer.value("backgroundColor"_L1), DEFAULT_BACKGROUND));
    parts.grid->setTextColor(InfoValues::color(answer.value("fontColor"_L1), 0xFFFFFF));
    // Alpha 0 lets the view's own background show through the grid; a table background named by
    // the answer is painted opaque.
    if (answer.contains("tableBackgroundColor"_L1))
        parts.grid->setContentBackground(
            InfoValues::color(answer.value("tableBackgroundColor"_L1), 0), 1);
    else
        parts.grid->setContentBackground(Qt::black, 0);
    line(parts.title, answer, u"tableTitle"_s);
    line(parts.footer, answer, u"tableFooter"_s);
}

QList<QJsonObject> rows(const QJsonObject& answer)
{
    QList<QJsonObject> out;
    // An entry that is no object becomes an empty row, so row numbers still match positions in
    // "data".
    for (const QJsonValue& v : answer.value("data"_L1).toArray())
        out.append(v.toObject());
    return out;
}

bool animated(const QJsonObject& answer)
{
    return InfoValues::isOne(answer.value("enable_animation"_L1));
}

QList<QJsonObject> reportRows(const QJsonValue& answer)
{
    QList<QJsonObject> out;
    for (const QJsonValue& v : answer.toObject().value("list"_L1).toArray()) {
        QJsonObject row = v.toObject();
        // insert() replaces, so a "tgl" already in the row gives way to the one derived from
        // "created".
        if (row.contains("created"_L1))
            row.insert(u"tgl"_s, StringUtil::stringToDateFormat(
                                     InfoValues::text(row.value("created"_L1)), u"yyyy-MM-dd"_s));
        if (!row.contains("action"_L1))
            row.insert(u"action"_s, u"View"_s);
        out.append(row);
    }
    return out;
}

} // namespace InfoTableAnswer
