// ProfileView: the chat account, which follows a login, a sign-up and a password change.
// Apart from the other files of the form, since the chat's records share names with the
// service records.
#include "client/account/ProfileView.h"

#include "chat/events/MorikLoginEvent.h"
#include "chat/manager/MorikUserManager.h"

#include <memory>

void ProfileView::startChatLogin()
{
    const CustomerPtr c = m_customer;
    if (!c)
        return;
    MorikUserManager* chat = MorikUserManager::getInstance();
    // The first result ends the wait; both listeners go with it.
    const auto finish = [chat, this](const QString& event) {
        for (EventDispatcher::Handle h : std::as_const(m_chatWait))
            chat->removeEventListener(h);
        m_chatWait.clear();
        dispatchEvent(Event(event));
    };
    for (EventDispatcher::Handle h : std::as_const(m_chatWait))
        chat->removeEventListener(h);
    m_chatWait = {
        chat->addEventListener(
            MorikLoginEvent::ON_LOGGED_IN, [finish](const Event&) { finish(LoginMorikSuccess); },
            this),
        chat->addEventListener(
            MorikLoginEvent::ON_LOGIN_FAILED,
            [finish](const Event&) { finish(LoginMorikFailed); }, this)};
    chat->doLogin(c->email.value().toString(), c->password.value().toString(),
                  c->first_name.value().toString(), c->last_name.value().toString(),
                  c->display_name.value().toString());
}

void ProfileView::changeChatPassword(const QString& oldPass, const QString& newPass)
{
    // The chat account follows; its result changes nothing here.
    MorikUserManager* chat = MorikUserManager::getInstance();
    auto handles = std::make_shared<QList<EventDispatcher::Handle>>();
    const auto done = [chat, handles](const Event&) {
        for (EventDispatcher::Handle h : std::as_const(*handles))
            chat->removeEventListener(h);
        handles->clear();
    };
    *handles << chat->addEventListener(MorikLoginEvent::ON_CHANGE_PASSWORD_SUCCEED, done,
                       this)
             << chat->addEventListener(MorikLoginEvent::ON_CHANGE_PASSWORD_FAILED, done,
                       this);
    chat->changePassword(oldPass, newPass);
}
