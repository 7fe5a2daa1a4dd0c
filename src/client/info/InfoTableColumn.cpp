/*
 * Builds the column descriptions of a table, from a server header entry or from values fixed in
 * code. fromHeader() picks the cell kind by the entry's type text and returns early for button,
 * link and HTML columns, so only content columns read the decoration and icon members.
 */
#include "client/info/InfoTableColumn.h"

#include "client/info/InfoValues.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

InfoTableColumn InfoTableColumn::fromHeader(const QJsonObject& entry)
{
    InfoTableColumn c;
    c.key = InfoValues::text(entry.value("key"_L1));
    c.title = InfoValues::text(entry.value("title"_L1));
    // A zero, negative or unreadable width stays unset, and the grid then stretches the column.
    if (const auto w = InfoValues::number(entry.value("width"_L1)); w && *w > 0)
        c.width = *w;
    c.type = InfoValues::text(entry.value("type"_L1));
    if (c.type == "button"_L1) {
        c.cell = Cell::Button;
        c.bgColor = InfoValues::color(entry.value("backgroundColor"_L1), 0xFF0000);
        c.fontColor = InfoValues::color(entry.value("fontColor"_L1), 0xFFFFFF);
        return c;
    }
    if (c.type == "webview"_L1) {
        c.cell = Cell::Link;
        return c;
    }
    if (c.type == "html"_L1) {
        c.cell = Cell::Html;
        return c;
    }
    c.cell = Cell::Content;
    // Without a fallback, unlike a button's colours, so an absent colour stays unset.
    c.bgColor = InfoValues::color(entry.value("backgroundColor"_L1));
    c.fontColor = InfoValues::color(entry.value("fontColor"_L1));
    c.textDecoration = InfoValues::text(entry.value("textDecoration"_L1));
    c.iconUrl = InfoValues::text(entry.value("iconUrl"_L1));
    // Kept optional so that an absent member differs from an empty text.
    if (entry.contains("showIcon"_L1))
        c.showIcon = InfoValues::text(entry.value("showIcon"_L1));
    // Limited before the cast, because converting a double beyond int's range is undefined.
    if (const auto size = InfoValues::number(entry.value("iconSize"_L1)); size && *size > 0)
        c.iconSize = int(std::min(*size, double(std::numeric_limits<int>::max())));
    c.iconPosition = InfoValues::text(entry.value("iconPosition"_L1));
    return c;
}

// A button gets the same red and white that fromHeader() falls back to; other kinds leave their
// colours unset.
InfoTableColumn InfoTableColumn::of(Cell cell, const QString& key, const QString& title,
                                    std::optional<double> width)
{
    InfoTableColumn c;
    c.cell = cell;
    c.key = key;
    c.title = title;
    c.width = width;
    if (cell == Cell::Button) {
        c.bgColor = QColor(0xFF, 0, 0);
        c.fontColor = QColor(Qt::white);
    }
    return c;
}
