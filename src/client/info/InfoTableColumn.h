#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <optional>

// One column of an information table: the row key it shows, its header, its width as a share
// of the view, the kind of cell that draws it and that cell's settings.
struct InfoTableColumn
{
    enum class Cell
    {
        Content, // text and icon by the cell's type; calls, messages, mails, plays
        Button,  // a filled button raising the cell-click event
        Link,    // "Link", opening the value in the browser
        Html,    // restricted HTML
        Status,  // white text, red or yellow for flight calls in a "status" column
        Icon,    // the value as a picture address, raising the cell-click event
        Plain,   // the value as text
    };

    QString key;
    QString title;
    std::optional<double> width;
    Cell cell = Cell::Content;
    QString type;
    std::optional<QColor> bgColor;
    std::optional<QColor> fontColor;
    QString textDecoration;
    QString iconUrl;
    std::optional<QString> showIcon;
    std::optional<int> iconSize;
    QString iconPosition;

    // A column of the table answer's "header".
    static InfoTableColumn fromHeader(const QJsonObject& entry);
    static InfoTableColumn of(Cell cell, const QString& key, const QString& title,
                              std::optional<double> width = std::nullopt);
};
