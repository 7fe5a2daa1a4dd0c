#pragma once

#include "model/RecordList.h"
#include "model/Res.h"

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
    void setAuto(bool on) { m_auto = on; }

    QComboBox* resOption;
    QLabel* bytepersec;

private:
    RecordList<Res> m_resList;
    bool m_auto = false;
};
