#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

class InfoTableView;
class InfoView;
class QLabel;

// The table answer of "services/get_listdata", taken by the server-described table and by
// the report channel's archive: columns, colours, the title and footer lines.
namespace InfoTableAnswer {

constexpr unsigned DEFAULT_BACKGROUND = 0x4B4B4B;

struct Parts
{
    InfoView* view;
    InfoTableView* grid;
    QLabel* title;
    QLabel* footer;
};

// Black, without columns, title or footer: a different table is on its way.
void blank(const Parts& parts);
// Columns, background, grid colours, the title and footer lines.
void apply(const Parts& parts, const QJsonObject& answer);
// The row objects of "data", in order.
QList<QJsonObject> rows(const QJsonObject& answer);
bool animated(const QJsonObject& answer);
// The rows of the customer's reports ("list" of "aduan/customer_list"): "tgl" from
// "created" as yyyy-MM-dd, "action" "View" where there is none.
QList<QJsonObject> reportRows(const QJsonValue& answer);

} // namespace InfoTableAnswer
