#include "client/account/SettingView.h"

#include "client/components/ClickSound.h"
#include "client/core/MainView.h"
#include "client/skins/Theme.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace {
constexpr double kOwnSoundWhileOff = 0.1;

// One row of radios; each row is its own exclusive group.
QWidget* radioRow(QWidget* parent, QRadioButton*& first, QRadioButton*& second,
                  const QString& a, const QString& b)
{
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    first = new QRadioButton(a, row);
    second = new QRadioButton(b, row);
    for (QRadioButton* r : {first, second}) {
        r->setFont(Theme::font(Theme::FONT_SMALL));
        box->addWidget(r);
    }
    box->addStretch(1);
    return row;
}

QSlider* sizeSlider(QWidget* parent, int min, int max)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setPageStep(5);
    return s;
}

// The stored size when there is one, else the edition's, within the bounds.
int shownSize(int stored, int edition, int min, int max)
{
    return qBound(min, stored > 0 ? stored : edition, max);
}
} // namespace

SettingView::SettingView(QWidget* parent) : PanelFrame(parent), m_sound(new ClickSound(this))
{
    setObjectName(QStringLiteral("settingView"));
    setStyleSheet(QStringLiteral("QLabel, QRadioButton, QCheckBox { color: %1; }")
                      .arg(Theme::css(Theme::text())));
    const auto heading = [this]() {
        auto* l = new QLabel(this);
        l->setFont(Theme::font(Theme::FONT_SMALL - 4, true));
        l->setStyleSheet(QStringLiteral("color: %1").arg(Theme::css(Theme::textMuted())));
        m_headings.append(l);
        content()->addWidget(l);
    };

    content()->setSpacing(6);
    heading();
    switchSound = new QCheckBox(this);
    switchSound->setFont(Theme::font(Theme::FONT_SMALL));
    content()->addWidget(switchSound);

    const QList<Language> languages = LanguageManager::instance().availableLanguage.value();
    heading();
    content()->addWidget(radioRow(this, langOpt1, langOpt2, languages.value(0).label,
                                  languages.value(1).label));
    heading();
    content()->addWidget(radioRow(this, formatOpt1, formatOpt2, QStringLiteral("High"),
                                  QStringLiteral("Low")));
    heading();
    content()->addWidget(
        radioRow(this, modeOpt1, modeOpt2, QStringLiteral("Phone"), QStringLiteral("TV")));
    heading();
    fontSize = sizeSlider(this, minFontSize, maxFontSize);
    content()->addWidget(fontSize);
    heading();
    iconSize = sizeSlider(this, minIconSize, maxIconSize);
    content()->addWidget(iconSize);
    retranslate();

    readStored();

    connect(switchSound, &QCheckBox::toggled, this, &SettingView::onSound);
    connect(langOpt1, &QRadioButton::clicked, this, [this] { onLanguage(0); });
    connect(langOpt2, &QRadioButton::clicked, this, [this] { onLanguage(1); });
    for (QRadioButton* r : {formatOpt1, formatOpt2})
        connect(r, &QRadioButton::clicked, this, &SettingView::onFormat);
    for (QRadioButton* r : {modeOpt1, modeOpt2})
        connect(r, &QRadioButton::clicked, this, &SettingView::onMode);
    // A size is taken when the thumb is let go; keyboard and page steps end at once.
    connect(fontSize, &QSlider::sliderReleased, this, &SettingView::onFontReleased);
    connect(iconSize, &QSlider::sliderReleased, this, &SettingView::onIconReleased);
    connect(fontSize, &QSlider::valueChanged, this, [this] {
        if (!fontSize->isSliderDown())
            onFontReleased();
    });
    connect(iconSize, &QSlider::valueChanged, this, [this] {
        if (!iconSize->isSliderDown())
            onIconReleased();
    });
}

void SettingView::readStored()
{
    UserActivity* user = UserActivity::getInstance();
    const bool soundOn = user->getAudioClickPref();
    m_soundIndex = soundOn ? 1 : 0;
    switchSound->setChecked(soundOn);
    m_sound->setVolume(soundOn ? 0 : kOwnSoundWhileOff);

    m_languageIndex = LanguageManager::instance().getSelectedIndex();
    langOpt1->setChecked(m_languageIndex == 0);
    langOpt2->setChecked(m_languageIndex == 1);
    m_formatIndex = user->getLowPower();
    (m_formatIndex == 1 ? formatOpt2 : formatOpt1)->setChecked(true);
    m_modeIndex = user->getModeDevice();
    (m_modeIndex == 1 ? modeOpt2 : modeOpt1)->setChecked(true);

    const AppsPtr apps = AppsServices::getInstance()->apps;
    const QSignalBlocker a(fontSize);
    const QSignalBlocker b(iconSize);
    fontSize->setValue(shownSize(user->getFontSize(), apps ? apps->font_size.value() : 0,
                                 minFontSize, maxFontSize));
    iconSize->setValue(shownSize(user->getIconSize(), apps ? apps->icon_size.value() : 0,
                                 minIconSize, maxIconSize));
}

void SettingView::retranslate()
{
    const LanguageManager& lm = LanguageManager::instance();
    const char* keys[] = {"settingsound", "settinglanguage", "settingformat",
                          "settingmode",  "settingfontsize", "settingiconsize"};
    for (int i = 0; i < m_headings.size(); ++i)
        m_headings.at(i)->setText(lm.getTranslation(QString::fromLatin1(keys[i])));
    switchSound->setText(lm.getTranslation(QStringLiteral("settingsoundon")));
}

void SettingView::onSound(bool on)
{
    m_soundIndex = on ? 1 : 0;
    UserActivity::getInstance()->saveAudioClickPref(on);
    if (MainView* root = MainView::existing())
        root->setSound(on);
    m_sound->setVolume(on ? 0 : kOwnSoundWhileOff);
}

void SettingView::onLanguage(int index)
{
    LanguageManager& lm = LanguageManager::instance();
    const QList<Language> languages = lm.availableLanguage.value();
    if (index < 0 || index >= languages.size())
        return;
    m_languageIndex = index;
    lm.saveLanguage(languages.at(index));
    lm.setLocaleChain({languages.at(index).value});
    retranslate();
    dispatchEvent(Event(ChangeLanguage));
}

void SettingView::onFormat()
{
    m_formatIndex = formatOpt1->isChecked() ? 0 : 1;
    UserActivity::getInstance()->saveLowPower(m_formatIndex);
}

void SettingView::onMode()
{
    m_modeIndex = modeOpt1->isChecked() ? 0 : 1;
    UserActivity* user = UserActivity::getInstance();
    user->saveModeDevice(m_modeIndex);
    const bool tv = m_modeIndex == 1;
    user->saveFontSize(qBound(minFontSize, user->getFontSize() + (tv ? 10 : -10), maxFontSize));
    user->saveIconSize(qBound(minIconSize, user->getIconSize() + (tv ? 30 : -30), maxIconSize));
    if (const AppsPtr apps = AppsServices::getInstance()->apps) {
        apps->font_size = user->getFontSize();
        apps->icon_size = user->getIconSize();
    }
    const QSignalBlocker a(fontSize);
    const QSignalBlocker b(iconSize);
    fontSize->setValue(user->getFontSize());
    iconSize->setValue(user->getIconSize());
}

void SettingView::onFontReleased()
{
    UserActivity* user = UserActivity::getInstance();
    user->saveFontSize(fontSize->value());
    if (const AppsPtr apps = AppsServices::getInstance()->apps)
        apps->font_size = user->getFontSize();
}

void SettingView::onIconReleased()
{
    UserActivity* user = UserActivity::getInstance();
    user->saveIconSize(iconSize->value());
    if (const AppsPtr apps = AppsServices::getInstance()->apps)
        apps->icon_size = user->getIconSize();
}
