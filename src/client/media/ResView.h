#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Res.h"

#include <QFrame>
#include <QStyledItemDelegate>

class QLabel;
class QListView;
class ResListModel;

// The resolution chooser: the rendition list (the playing one in red, unavailable ones
// disabled), the automatic flag and the throughput.
class ResView : public QFrame
{
    Q_OBJECT
public:
    explicit ResView(QWidget* parent = nullptr);

    const RecordList<Res>& resList() const { return m_resList; }
    void setResList(RecordList<Res> list);
    // The rendition marked as playing; setting it from code chooses nothing.
    int selectedIndex() const;
    void setSelectedIndex(int index);
    bool autoRes() const { return m_auto; }
    void setAuto(bool on);
    double bytepersec() const { return m_bytepersec; }
    // Sets the throughput text: "<k>Kbps" below 1024 kbit/s, else "<x.xx>Mbps"; empty for 0.
    void setBytepersec(double value);
    static QString throughputText(double bytesPerSecond);

    QListView* resOption;
    QLabel* txtKbps;
    // Shows the automatic flag; a tap inverts it.
    QLabel* autoLabel;

Q_SIGNALS:
    // The user chose the rendition at this index.
    void resolutionChosen(int index);
    // The user switched automatic resolution.
    void autoToggled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAuto();

    RecordList<Res> m_resList;
    ResListModel* m_model;
    bool m_auto = false;
    double m_bytepersec = 0;
};

// A row of the list: the rendition's name over a thin line, red when selected.
class ItemResRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
