/*
 * Puts a dimmed layer with a centred box over its parent and turns a press of record and one of
 * stop into a saved file. The first show installs the key filter and connects the buttons and the
 * recorder; the recorder's progress then drives the clock, and its completion writes the file and
 * dispatches the event. m_writeOnComplete decides whether a completed recording is written, and
 * m_closed lets closeAudioRecorder act only while nothing has been saved or closed. Saving and
 * closing both remove the key filter before their event goes out, so it is gone when the listeners
 * run.
 */
#include "client/chat/AudioRecorderComponent.h"

#include "client/chat/AudioRecorderEvent.h"
#include "client/chat/MicrophoneRecorder.h"
#include "client/chat/MicrophoneSampleSource.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/skins/AudioRecorderPlayButtonSkin.h"
#include "client/skins/AudioRecorderStopButtonSkin.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/platform/HardwareKeys.h"
#include "foundation/util/FileUtil.h"
#include "foundation/util/PrivateFiles.h"
#include "foundation/util/Trace.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}

// The part of the overlay around the box: a tap there closes it.
class CloseArea : public QWidget
{
public:
    // onTap is called without a check, so it must hold a function.
    CloseArea(QWidget* parent, std::function<void()> onTap) : QWidget(parent), m_onTap(std::move(onTap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent*) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
};
} // namespace

// The member order matters: m_source is declared before m_recorder, so it is already set when the
// recorder receives it. A source passed in is used as it is, while the microphone source made here
// gets this overlay as its parent.
AudioRecorderComponent::AudioRecorderComponent(QWidget* parent, AudioSampleSource* source)
    : QWidget(parent), m_source(source ? source : new MicrophoneSampleSource(this)),
      m_recorder(new MicrophoneRecorder(m_source, this))
{
    // Made before the box so that it lies below it: siblings made later are stacked on top, and a
    // tap on the box must not land on the close area.
    closeArea = new CloseArea(this, [this] { closeAudioRecorder(); });

    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("recorderBox"));
    m_box->setStyleSheet(QStringLiteral("#recorderBox { background: %1; border: 1px solid %2; border-radius: 16px; }")
                             .arg(Theme::css(Theme::surface()), Theme::css(Theme::border())));
    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(14);
    auto* title = new QLabel(tr_("voicenote"), m_box);
    title->setFont(Theme::font(Theme::FONT_TITLE, true));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::text())));
    column->addWidget(title, 0, Qt::AlignHCenter);
    seekBarStart = new QLabel(timeLabel(0), m_box);
    seekBarStart->setFont(Theme::font(56, true));
    seekBarStart->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::text())));
    column->addWidget(seekBarStart, 0, Qt::AlignHCenter);
    statusLabel = new QLabel(m_box);
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->setFont(Theme::font(Theme::FONT_SMALL));
    statusLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::textMuted())));
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setWordWrap(true);
    column->addWidget(statusLabel);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    btnRecord = new QPushButton(tr_("record"), m_box);
    btnStop = new QPushButton(tr_("stoprecording"), m_box);
    for (QPushButton* b : {btnRecord, btnStop}) {
        b->setFont(Theme::font(Theme::FONT_BODY, true));
        b->setMinimumSize(150, 64);
        row->addWidget(b);
    }
    new AudioRecorderPlayButtonSkin(btnRecord);
    new AudioRecorderStopButtonSkin(btnStop);
    column->addLayout(row);

    isRecording.setValue(false);
    updateControls();
}

AudioRecorderComponent::~AudioRecorderComponent()
{
    // Does nothing if saving or closing has already removed the filter.
    endNativeListener();
}

QString AudioRecorderComponent::timeLabel(int seconds)
{
    // Negative input counts as 0, and minutes are not folded into hours: 75 gives "01:15" and 3725
    // gives "62:05".
    const int s = qMax(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString AudioRecorderComponent::audioFolder()
{
    return QDir(FileUtil::applicationStorageDirectory()).filePath(QStringLiteral("audio"));
}

void AudioRecorderComponent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times; a second pass would connect the signals again and run each
    // handler twice.
    if (m_initialised)
        return;
    m_initialised = true;
    initNativeListener();
    initComponents();
}

void AudioRecorderComponent::initComponents()
{
    // Without a microphone nothing is connected, and updateControls leaves both buttons disabled
    // under the message.
    if (!m_source->isAvailable()) {
        statusLabel->setText(tr_("nomicrophone"));
        updateControls();
        return;
    }
    m_currentTime = 0;
    connect(btnRecord, &QPushButton::clicked, this, &AudioRecorderComponent::startRecording);
    connect(btnStop, &QPushButton::clicked, this, &AudioRecorderComponent::stopRecording);
    connect(m_recorder, &MicrophoneRecorder::progress, this, &AudioRecorderComponent::recording);
    connect(m_recorder, &MicrophoneRecorder::complete, this, &AudioRecorderComponent::recordComplete);
    updateControls();
}

// Reads isRecording at the moment of the call, so callers set the flag first and then call this.
void AudioRecorderComponent::updateControls()
{
    const bool mic = m_source->isAvailable();
    btnRecord->setEnabled(mic);
    btnStop->setEnabled(mic && isRecording.value());
}

void AudioRecorderComponent::startRecording()
{
    if (!m_source->isAvailable())
        return;
    m_currentTime = 0;
    seekBarStart->setText(timeLabel(0));
    statusLabel->clear();
    // Armed before record() so that the completion of this recording finds it set; recordComplete
    // and closeAudioRecorder take it back.
    m_writeOnComplete = true;
    m_recorder->record();
    isRecording = true;
    updateControls();
}

void AudioRecorderComponent::recording(qint64 elapsedMs)
{
    // Whole seconds, rounded down: 7999 ms shows as 00:07. The last value set here is also the
    // length reported with the file.
    m_currentTime = int(elapsedMs / 1000);
    seekBarStart->setText(timeLabel(m_currentTime));
}

void AudioRecorderComponent::stopRecording()
{
    if (!isRecording.value())
        return;
    m_recorder->stop(); // completion comes within this call
    // recordComplete has run by now, so listeners of the finished event still see isRecording as
    // true.
    isRecording = false;
    updateControls();
}

void AudioRecorderComponent::recordComplete(const QByteArray& wav)
{
    if (!m_writeOnComplete)
        return;
    // Used up before the write, whether that succeeds or not, so one recording is written at most
    // once.
    m_writeOnComplete = false;
    const QString folder = audioFolder();
    // The millisecond clock names the file, and a file already there under that name is removed
    // first.
    const QString path = QDir(folder).filePath(
        QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".wav"));
    QFile::remove(path);
    QString error;
    if (!PrivateFiles::write(path, wav, false, &error)) {
        // A failed write leaves m_closed and the key filter as they were, so the overlay stays
        // open for another attempt or for closing.
        qCWarning(lcTrace) << "Recorder: the voice note could not be written to" << path << error;
        statusLabel->setText(tr_("unabletosaverecording"));
        return;
    }
    endNativeListener();
    // Set before the event goes out: a listener that calls closeAudioRecorder in answer causes no
    // additional close event.
    m_closed = true;
    dispatchEvent(AudioRecorderEvent(QDir::toNativeSeparators(path), m_currentTime));
}

void AudioRecorderComponent::closeAudioRecorder()
{
    if (m_closed)
        return;
    // Set first so that a second call, such as one queued by another BACK key press, returns early
    // and sends no second event.
    m_closed = true;
    // A recording under way ends without a file.
    m_writeOnComplete = false;
    // stop() completes within the call, so the flag above has to be down already for
    // recordComplete to drop the samples.
    if (isRecording.value())
        m_recorder->stop();
    isRecording = false;
    endNativeListener();
    dispatchEvent(Event(CLOSE));
}

void AudioRecorderComponent::initNativeListener()
{
    if (m_listening)
        return;
    m_listening = true;
    // Installed on the application rather than on this widget, so that keys are seen whichever
    // widget has the focus.
    qApp->installEventFilter(this);
}

void AudioRecorderComponent::endNativeListener()
{
    if (!m_listening)
        return;
    m_listening = false;
    qApp->removeEventFilter(this);
}

// HOME is consumed here by returning true, while BACK is passed on after the close has been
// queued.
bool AudioRecorderComponent::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_listening)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_HomePage) {
        MainView* root = MainView::existing();
        if (root && root->controller())
            root->controller()->cleanAndExitApp();
        else
            QCoreApplication::exit(0);
        return true;
    }
    if (HardwareKeys::fromKeyEvent(*key) == HardwareKeys::Key::Back) {
        // Posted: the root container handles the same key press as well.
        QMetaObject::invokeMethod(this, &AudioRecorderComponent::closeAudioRecorder, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void AudioRecorderComponent::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Black at an alpha of 76 out of 255, as the conversion to int cuts off the fraction of 0.3 *
    // 255.
    p.fillRect(rect(), QColor(0, 0, 0, int(0.3 * 255)));
}

void AudioRecorderComponent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    closeArea->setGeometry(rect());
    // The box sits in no layout, so it is centred by hand at its hinted size, at least 420 wide:
    // in a 1280 x 720 overlay a hint of 380 x 300 becomes 420 x 300 at (430, 210).
    const QSize box = m_box->sizeHint().expandedTo(QSize(420, 0));
    m_box->setGeometry(QRect(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box));
}
