#pragma once

#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <functional>
#include <memory>

class QSlider;
class QWidget;
class SliderSkinInnerClass0;
class SliderThumbSkin;
class SliderTrackSkin;

// The look of the seek bar: the track, the thumb over it, and a data tip that shows above
// the bar while the thumb is held. The look also takes the host's pointer input, so that
// the thumb goes where it is drawn: a press anywhere on the bar holds the thumb there.
class SliderSkin : public QObject
{
    Q_OBJECT
public:
    static constexpr int DATA_TIP_OFFSET_Y = -34;

    explicit SliderSkin(QSlider* host = nullptr);
    ~SliderSkin() override;

    QSlider* hostComponent() const { return m_host; }
    void setHostComponent(QSlider* host);

    // "normal" or "disabled"; "disabled" until a host sets a state. Neither changes the look.
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state) { m_state = state; }

    SliderTrackSkin* track() const { return m_track.get(); }
    // None for a bar without a thumb.
    SliderThumbSkin* thumb() const { return m_thumb.get(); }
    // Makes the data tip under the given parent.
    std::function<SliderSkinInnerClass0*(QWidget*)> dataTip;
    // The tip's text for a slider value; the plain number when none is given.
    std::function<QString(int)> dataTipText;
    // The tip while the thumb is held, else none.
    SliderSkinInnerClass0* shownDataTip() const;

    // Where the thumb is drawn for the host's current value.
    QRectF thumbRect() const;

protected:
    SliderSkin(QSlider* host, std::unique_ptr<SliderTrackSkin> track,
               std::unique_ptr<SliderThumbSkin> thumb,
               std::function<SliderSkinInnerClass0*(QWidget*)> tip);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void placeDataTip();
    void hideDataTip();
    int valueAt(qreal x) const;
    void syncPartStates();

    QPointer<QSlider> m_host;
    QString m_state = QStringLiteral("disabled");
    std::unique_ptr<SliderTrackSkin> m_track;
    std::unique_ptr<SliderThumbSkin> m_thumb;
    QPointer<SliderSkinInnerClass0> m_tip;
};
