#pragma once

#include "foundation/event/EventDispatcher.h"

#include <QProperty>
#include <QWidget>

class AudioSampleSource;
class MicrophoneRecorder;
class QFrame;
class QLabel;
class QPushButton;

// The voice-note recorder: an overlay over the whole client that records one voice note
// into a WAV file under "audio" in the application's storage, then reports
// "recordFinished" (AudioRecorderEvent) with the file and its length; "close" when left
// without one. BACK closes it, HOME leaves the client.
class AudioRecorderComponent : public QWidget, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString CLOSE = QStringLiteral("close");

    // Without a source the device's default microphone is used.
    explicit AudioRecorderComponent(QWidget* parent = nullptr, AudioSampleSource* source = nullptr);
    ~AudioRecorderComponent() override;

    QProperty<bool> isRecording{false};
    int currentTime() const { return m_currentTime; }

    void startRecording();
    void stopRecording();
    void closeAudioRecorder();
    // "mm:ss" of whole seconds.
    static QString timeLabel(int seconds);
    // The folder voice notes are written to.
    static QString audioFolder();

    QPushButton* btnRecord;
    QPushButton* btnStop;
    QLabel* seekBarStart;
    QLabel* statusLabel;
    QWidget* closeArea;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initComponents();
    void initNativeListener();
    void endNativeListener();
    void recording(qint64 elapsedMs);
    void recordComplete(const QByteArray& wav);
    void updateControls();

    AudioSampleSource* m_source;
    MicrophoneRecorder* m_recorder;
    QFrame* m_box;
    int m_currentTime = 0;
    bool m_initialised = false;
    bool m_listening = false;
    bool m_writeOnComplete = false;
    bool m_closed = false; // closed or reported: one voice note per overlay
};
