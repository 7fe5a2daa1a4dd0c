#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The rows of a short pane list as plain texts (the first is the display text), each row
// possibly marked; the pane builds the rows from its records.
class TextRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        SecondRole = Qt::UserRole + 1,
        ThirdRole,
        MarkedRole
    };
    struct Row
    {
        QStringList texts;
        bool marked = false;
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<Row>& rows);
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Row> m_rows;
};
