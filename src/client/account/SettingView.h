#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/event/EventDispatcher.h"

class ClickSound;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;

// The local preferences: click sound, language, video format, display mode and the text
// and icon sizes. Every change is stored at once; the sizes also go to the edition record.
class SettingView : public PanelFrame, public EventDispatcher
{
    Q_OBJECT
public:
    static constexpr int minFontSize = 10;
    static constexpr int maxFontSize = 50;
    static constexpr int minIconSize = 50;
    static constexpr int maxIconSize = 150;
    // Sent on the panel after every language tap.
    static inline const QString ChangeLanguage = QStringLiteral("ChangeLanguage");

    explicit SettingView(QWidget* parent = nullptr);

    // The selected index of each option group.
    int soundIndex() const { return m_soundIndex; }
    int languageIndex() const { return m_languageIndex; }
    int formatIndex() const { return m_formatIndex; }
    int modeIndex() const { return m_modeIndex; }
    // The panel's own click, quiet while the click-sound setting is on.
    ClickSound* sound() const { return m_sound; }

    QCheckBox* switchSound;
    QRadioButton* langOpt1;
    QRadioButton* langOpt2;
    QRadioButton* formatOpt1;
    QRadioButton* formatOpt2;
    QRadioButton* modeOpt1;
    QRadioButton* modeOpt2;
    QSlider* fontSize;
    QSlider* iconSize;

private:
    void readStored();
    void retranslate();
    void onSound(bool on);
    void onLanguage(int index);
    void onFormat();
    void onMode();
    void onFontReleased();
    void onIconReleased();

    ClickSound* m_sound;
    QList<QLabel*> m_headings;
    int m_soundIndex = 1;
    int m_languageIndex = 0;
    int m_formatIndex = 0;
    int m_modeIndex = 0;
};
