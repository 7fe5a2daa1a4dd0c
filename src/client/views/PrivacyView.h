#pragma once

#include "client/components/PanelFrame.h"

class ProfileView;
class QLabel;

// The sign-in panel: the login form with its own ProfileView, and in "contentPrivacyState"
// a header that says why a sign-in is asked for.
class PrivacyView : public PanelFrame
{
    Q_OBJECT
public:
    static inline const QString defaultState = QStringLiteral("default");
    static inline const QString profileState = QStringLiteral("profileState");
    static inline const QString contentPrivacyState = QStringLiteral("contentPrivacyState");

    explicit PrivacyView(QWidget* parent = nullptr);

    QString currentState() const { return m_state; }
    // The two form states also (re)initialise the form.
    void setState(const QString& state);

    ProfileView* profileView;
    QFrame* headerRow;
    QFrame* separator;
    QLabel* closeLabel;
    QLabel* closeImage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_state = defaultState;
};
