#pragma once

#include "client/components/PanelFrame.h"

#include <QList>
#include <QRect>
#include <QString>

class AboutView;
class Event;
class MyActivityView;
class MyCartView;
class MyPromoView;
class ParentalView;
class PaymentTypeForm;
class ProfileView;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class SettingView;
class UserInvitationView;

// The user menu: the account entries by sign-in state and features, and the screen of the
// chosen entry beside them. Its screens other than the profile and settings are made on
// their first visit and kept.
class CustomerMenuView : public PanelFrame
{
    Q_OBJECT
public:
    static inline const QString defaultState = QStringLiteral("default");
    static inline const QString profileState = QStringLiteral("profileState");
    static inline const QString paymentTypeState = QStringLiteral("paymentTypeState");
    static inline const QString myactivityState = QStringLiteral("myactivityState");
    static inline const QString myPromoState = QStringLiteral("myPromoState");
    static inline const QString settingState = QStringLiteral("settingState");
    static inline const QString aboutState = QStringLiteral("aboutState");
    static inline const QString parentalState = QStringLiteral("parentalState");
    static inline const QString myCartState = QStringLiteral("myCartState");
    static inline const QString invitationUserState = QStringLiteral("invitationUserState");

    struct Entry
    {
        QString menu_id;
        QString title;
        bool operator==(const Entry&) const = default;
    };

    explicit CustomerMenuView(QWidget* parent = nullptr);

    // The entries for the present sign-in state, features and language.
    static QList<Entry> entries();

    // Rebuilds the entries in the saved language; the event is ignored.
    void init(const Event* event = nullptr);
    // Chooses the first entry with this id as a tap would, then marks its row; an unknown
    // id does nothing.
    void selectMenu(const QString& id);
    // Chooses entry i; a negative i returns to "default".
    void showMenu(int i);
    int getMenuIndex(const QString& id) const;

    QList<Entry> menuArray() const { return m_entries; }
    // The selected row, -1 for none.
    int selectedIndex() const;
    void setSelectedIndex(int i);

    QString currentState() const { return m_state; }
    // The empty text selects "default".
    void setCurrentState(const QString& state);
    // The screen shown in the present state, none in "default".
    QWidget* shownScreen() const;

    // Where the root container puts the menu while it shows only its list; a screen widens
    // it to the left.
    void place(const QRect& sidePanel);

    QListView* menuList;
    ProfileView* profileView;
    SettingView* settingView;
    PaymentTypeForm* paymentTypeView = nullptr;
    MyActivityView* myActivity = nullptr;
    MyPromoView* myPromo = nullptr;
    ParentalView* parentalView = nullptr;
    MyCartView* myCartView = nullptr;
    UserInvitationView* invitationUserView = nullptr;
    AboutView* aboutView = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listen();
    void onSignedIn();
    void resetView();
    QWidget* screenFor(const QString& state);
    void relayout();

    QList<Entry> m_entries;
    QStandardItemModel* m_model;
    QStackedWidget* m_screens;
    QString m_state = defaultState;
    QRect m_side;
};
