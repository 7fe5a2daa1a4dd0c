/*
 * Answers friend and group invitations and runs the invitation page with its two views, received
 * requests and account search. Both kinds of reply pass through replyInvitation, which posts the
 * reply and, once the server agrees, first lets the caller store the new friend or group and then
 * deletes the invitation. The page switches views through setInvitationChoice. On devices with an
 * on-screen keyboard, tapping the search field shrinks the page until the keyboard closes.
 */
#include "client/chat/IndexView.h"

#include "chat/config/APIService.h"
#include "chat/proxy/local/FriendProxy.h"
#include "chat/proxy/local/GroupProxy.h"
#include "chat/proxy/local/InvitationProxy.h"
#include "chat/utils/HttpUtil.h"
#include "client/chat/ChatListModel.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/views/ReminderView.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "foundation/manager/LanguageManager.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QListView>

namespace {
bool isOk(const std::optional<QJsonObject>& answer)
{
    return answer && answer->value(QLatin1String("rcode")).toString() == QLatin1String("OK");
}
} // namespace

// Shared path of both replies. On a refusal or a fault the stored invitation is kept, so it
// remains in the list and can be answered again. onOk receives the parsed answer and runs only for
// rcode OK.
void IndexView::replyInvitation(const QString& endpoint, const QString& invitationId,
                                const QVariantMap& fields,
                                std::function<void(const QJsonObject&)> onOk)
{
    const std::optional<QString> own = beginUserRequest();
    if (!own)
        return;
    chat::HttpRequest request;
    request.url = APIService::address(endpoint, {*own});
    request.context = this;
    request.onResult = [this, invitationId, onOk = std::move(onOk)](const QByteArray& body) {
        const std::optional<QJsonObject> answer = chat::HttpUtil::responseJSON(body);
        if (!isOk(answer)) {
            showNotice(LanguageManager::instance().getTranslation(QStringLiteral("unabletoreplyinvitation")),
                       ReminderView::TIMEOUT_DEFAULT);
            return;
        }
        setWarningMessage();
        // Runs before the invitation row is removed, so the accepted friend or group is already
        // stored when its request leaves the list.
        onOk(*answer);
        InvitationProxy row;
        row.invitation_id = invitationId;
        row.deleteRow();
        reloadRequireList();
    };
    request.onFault = [this](const HttpFailure&) { setWarningMessage(); };
    chat::HttpUtil::postHTTPRequest(request, fields);
}

void IndexView::replyFriendInvitation(const QString& response)
{
    // Without a current row the index row is -1; an empty record ends the method before anything
    // is sent.
    const QVariantMap r = listRequire->record(requireList->currentIndex().row());
    if (r.isEmpty())
        return;
    // Any text other than "accept" declines. Friend replies translate the choice to "1" or "2",
    // whereas group replies send the response text unchanged.
    const bool accept = response == QLatin1String("accept");
    replyInvitation(
        APIService::PATH_FRIEND_REPLY_REQUEST(), r.value(QStringLiteral("invitation_id")).toString(),
        {{QStringLiteral("friend_account_id"), r.value(QStringLiteral("account_id")).toString()},
         {QStringLiteral("status"), accept ? QStringLiteral("1") : QStringLiteral("2")}},
        [this, accept](const QJsonObject& answer) {
            const QJsonObject account = answer.value(QLatin1String("account")).toObject();
            const QString friendId = account.value(QLatin1String("account_id")).toVariant().toString();
            // A declined request has nothing to store, and an answer without an account id gives
            // no key for a row; in both cases replyInvitation still removes the invitation.
            if (!accept || friendId.isEmpty())
                return;
            FriendProxy row(friendId);
            row.setupValuesFromModel(account);
            row.is_confirmed = QStringLiteral("1");
            row.save();
            // The friend appears at once from the account data in the answer; fetchFriendProfile
            // then fills in the full profile and reloads the list a second time.
            reloadFriendList();
            fetchFriendProfile(friendId);
        });
}

void IndexView::replyGroupInvitation(const QString& response)
{
    const QVariantMap r = listRequire->record(requireList->currentIndex().row());
    if (r.isEmpty())
        return;
    const bool accept = response == QLatin1String("accept");
    replyInvitation(
        APIService::PATH_GROUP_INVITE_REPLY(), r.value(QStringLiteral("invitation_id")).toString(),
        {{QStringLiteral("group_id"), r.value(QStringLiteral("group_id")).toString()},
         {QStringLiteral("reply_status"), response}},
        [this, accept](const QJsonObject& answer) {
            const QJsonObject detail = answer.value(QLatin1String("group_detail")).toObject();
            const QString groupId = detail.value(QLatin1String("group_id")).toVariant().toString();
            if (!accept || groupId.isEmpty())
                return;
            GroupProxy row(groupId);
            row.setupValuesFromModel(detail);
            row.save();
            reloadGroupList();
            // Called by name on the group pages, after the group row is saved. If no pages are
            // attached yet, callGroupOperation logs a warning and the accepted group still stays
            // in the list.
            callGroupOperation("fetchGroupMembers", groupId);
        });
}

// Choice 0 shows the requests and any other value shows the search field with its results.
// Checking a button from code does not emit idClicked, so this does not call itself through the
// connection made in buildInvitationPage.
void IndexView::setInvitationChoice(int choice)
{
    if (QAbstractButton* b = invitationRadioGroup->button(choice == 0 ? 0 : 1))
        b->setChecked(true);
    const bool requests = choice == 0;
    requireList->setVisible(requests);
    friendaddList->setVisible(!requests);
    textFrame->setVisible(!requests);
}

int IndexView::invitationChoice() const
{
    // With no button checked checkedId() is -1, which counts as 1, the search view.
    return invitationRadioGroup->checkedId() == 0 ? 0 : 1;
}

void IndexView::onSearchFieldTapped()
{
    MainView* root = MainView::existing();
    MainController* c = root ? root->controller() : nullptr;
    if (!MainController::isVirtualKeyboard || !c)
        return;
    textFrame->hide();
    // Must be read before setFixedHeight below changes it, as the keyboard's callback restores
    // this height.
    m_invitationTabHeight = invitationTab->height();
    const int keys = root->virtualKeyboard ? root->virtualKeyboard->sizeHint().height() : 0;
    // Leaves the room between the tab bar and the keyboard: a root of 800 with a tab bar of 60 and
    // a keyboard of 300 gives 440. qMax keeps the height from going negative on a small screen.
    invitationTab->setFixedHeight(qMax(0, root->height() - indexTab->height() - keys));
    c->openKeyboard(
        textInput_username, QStringLiteral("Search"), [this](bool commit, const QString& text) {
            // Only a commit takes over the text and searches. The layout is restored either way,
            // so closing the keyboard without a commit does not leave the page shrunk.
            if (commit) {
                textInput_username->setText(text);
                inviteByUsername();
            }
            textFrame->show();
            // setFixedHeight set both the minimum and the maximum, so both have to be released
            // before the page can grow again. QWIDGETSIZE_MAX is Qt's value for no upper limit.
            invitationTab->setMinimumHeight(0);
            invitationTab->setMaximumHeight(QWIDGETSIZE_MAX);
            if (m_invitationTabHeight >= 0)
                invitationTab->resize(invitationTab->width(), m_invitationTabHeight);
        });
}
