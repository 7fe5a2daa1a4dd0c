#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Res.h"

#include <QFrame>

class QComboBox;
class QLabel;

// The resolution chooser: the rendition list, its options, the throughput and the
// automatic flag.
class ResView : public QFrame
{
    Q_OBJECT
public:
    explicit ResView(QWidget* parent = nullptr);

    const RecordList<Res>& resList() const { return m_resList; }
    void setResList(RecordList<Res> list);
    bool autoRes() const { return m_auto; }
    void setAuto(bool on);

    QComboBox* resOption;
    QLabel* bytepersec;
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
    bool m_auto = false;
};
