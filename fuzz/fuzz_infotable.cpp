// Fuzzes the table answer model: any JSON answer's "header" becomes columns and its "data"
// rows; every cell, role and header of the model is read without crashing.
#include "client/info/InfoTableColumn.h"
#include "client/info/InfoTableModel.h"
#include "client/info/InfoValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    // Input that fails to parse gives a null document, so it ends here together with a top-level
    // array.
    if (!doc.isObject())
        return 0;
    const QJsonObject answer = doc.object();

    QList<InfoTableColumn> columns;
    // A missing or non-array "header" reads as an empty array. An entry that is no object becomes
    // an empty one and still adds a column, so the columns keep the header's length.
    for (const QJsonValue& h : answer.value(QLatin1String("header")).toArray())
        columns.append(InfoTableColumn::fromHeader(h.toObject()));
    QList<QJsonObject> rows;
    // Rows are stricter than headers: an entry that is no object is dropped.
    for (const QJsonValue& r : answer.value(QLatin1String("data")).toArray())
        if (r.isObject())
            rows.append(r.toObject());
    for (const char* key : {"bg_color", "font_color", "background_color", "grid_color"}) {
        (void)InfoValues::color(answer.value(QLatin1String(key)));
        (void)InfoValues::styleColor(answer.value(QLatin1String(key)));
    }

    InfoTableModel model;
    model.setColumns(columns);
    model.setRows(rows);
    const int roles[] = {Qt::DisplayRole, InfoTableModel::RowRole, InfoTableModel::ValueRole,
                         Qt::ToolTipRole};
    // The loop goes one column past each end on purpose: with two columns, c takes -1, 0, 1 and 2.
    for (int c = -1; c <= model.columnCount(); ++c) {
        for (int role : roles)
            (void)model.headerData(c, Qt::Horizontal, role);
        // The cap of 64 bounds the cost of a long list; later rows still reach the value helpers
        // below.
        for (int r = 0; r < model.rowCount() && r < 64; ++r)
            for (int role : roles)
                (void)model.data(model.index(r, c), role);
    }
    for (const QJsonObject& row : rows)
        for (auto it = row.begin(); it != row.end(); ++it) {
            (void)InfoValues::text(it.value());
            (void)InfoValues::number(it.value());
            (void)InfoValues::yesNo(it.value());
        }
    model.clearRows();
    return 0;
}
