#pragma once

#include "client/info/InfoTableColumn.h"

#include <QAbstractTableModel>
#include <QJsonObject>
#include <QList>

// The rows and columns of an information table. Cells are drawn by InfoCellDelegate from
// the row object and the column; the model only hands them over.
class InfoTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role
    {
        RowRole = Qt::UserRole + 1, // the row object
        ValueRole,                  // the row's member under the column's key
    };

    explicit InfoTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setColumns(const QList<InfoTableColumn>& columns);
    const QList<InfoTableColumn>& columns() const { return m_columns; }
    const InfoTableColumn& column(int i) const { return m_columns.at(i); }

    void setRows(QList<QJsonObject> rows);
    const QList<QJsonObject>& rows() const { return m_rows; }
    void clearRows() { setRows({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A cell's text: its value as text, or the title of an object value.
    static QString displayText(const QJsonValue& value);
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<InfoTableColumn> m_columns;
    QList<QJsonObject> m_rows;
};
