#pragma once

#include "client/components/PanelFrame.h"

class AboutView;
class ProfileView;
class SettingView;

// The user menu, with its settings panel and its own ProfileView.
class CustomerMenuView : public PanelFrame
{
    Q_OBJECT
public:
    static inline const QString settingState = QStringLiteral("settingState");
    static inline const QString aboutState = QStringLiteral("aboutState");

    explicit CustomerMenuView(QWidget* parent = nullptr);

    QString currentState() const { return m_state; }
    // "aboutState" creates the about panel the first time.
    void setCurrentState(const QString& state);

    ProfileView* profileView;
    SettingView* settingView;
    AboutView* aboutView = nullptr;

private:
    QString m_state;
};
