// Screens the control bar opens: the now-playing detail, the menu, search, the login form
// and the two share screens.
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/menu/MenuView.h"
#include "client/views/PlayingDetailView.h"
#include "client/views/PrivacyView.h"
#include "client/views/ProfileView.h"
#include "client/views/SharePreview.h"
#include "client/views/ShareView.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"

#include <QLabel>
#include <QPushButton>

void MainController::showPlayingDetail()
{
    if (!instance)
        return;
    instance->setCurrentState(MainView::videoDetailState);
    instance->playingDetailView->showDetail();
}

void MainController::showMenuList()
{
    if (!instance)
        return;
    instance->setCurrentState(QString());
    if (AppsServices::getInstance()->menu_count == 0)
        instance->menuView->fetchMenuList();
    else
        instance->menuView->addFavMenuTab();
}

void MainController::showPrivacyView(const QString& state)
{
    if (!instance)
        return;
    instance->setCurrentState(MainView::privacyState);
    PrivacyView* host = instance->privacyView;
    if (!host)
        return;
    host->setState(state);
    ProfileView* form = host->profileView;
    auto announce = [this](const QString& type) {
        return [this, type](const Event&) {
            if (instance) {
                instance->setCurrentState(QString());
                if (instance->privacyView)
                    instance->privacyView->setState(PrivacyView::defaultState);
            }
            dispatchEvent(Event(type));
        };
    };
    // One pair of listeners for the form, however often it is shown.
    if (!form->hasEventListener(ProfileView::LoginSuccess)) {
        form->addEventListener(ProfileView::LoginSuccess, announce(onLoginSuccess), this);
        form->addEventListener(ProfileView::SignupSuccess, announce(onSignupSuccess), this);
    }
}

void MainController::showShareView()
{
    if (!instance)
        return;
    UserActivity* ua = UserActivity::getInstance();
    const ChannelPtr channel = ua->getLastViewed();
    if (!channel)
        return;
    auto product = std::make_shared<Product>(QJsonValue());
    QString id = channel->channel_id.value();
    if (const ProgramPtr program = ua->getLastProgram())
        id = program->program_id.value();
    product->product_id = id;
    product->content_id = id;
    product->title = channel->alias.value();
    ShareView* share = instance->shareView;
    share->product = product;
    const CustomerPtr customer = ua->getCustomer();
    share->customer_id = customer ? customer->customer_id.value().toString() : QString();
    share->getShareList();
    share->show();
    share->raise();
}

void MainController::shareSnapshot()
{
    if (!instance)
        return;
    SharePreview* form = instance->sharePreview;
    if (form->isVisible())
        return;
    const QPixmap shot = instance->grab();
    if (!shot.isNull() && instance->width() > 0)
        form->imgHolder->setPixmap(shot.scaledToWidth(600, Qt::SmoothTransformation));
    form->title->setText(QStringLiteral("Share Snapshot"));
    form->show();
    form->raise();
    form->btSubmit->setEnabled(true);
}
