/*
 * Runs the chat panel: a warning box, the list of lines, a notice line and the input field.
 * chatEnable checks that chatting is possible, resets the list when the channel has changed and
 * calls fetch, which each timeout of minuteTimer calls again. runChecks guards both chatEnable and
 * startTimer, and shows the reason when a login, a channel or a suitable channel type is lacking.
 * Raising m_generation marks requests already under way as outdated. With the client's own
 * keyboard the panel shrinks by the key area and grows back when the keyboard closes.
 */
#include "client/chat/Chat.h"

#include "client/chat/ChatPublicItemRenderer.h"
#include "client/chat/ChatPublicListModel.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/skins/Theme.h"
#include "client/views/ReminderView.h"
#include "client/keyboard/VirtualKeyboardView.h"
#include "foundation/manager/LanguageManager.h"
#include "foundation/model/Apps.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace chat {

namespace {
QString tr_(const char* key)
{
    return LanguageManager::instance().getTranslation(QLatin1String(key));
}
} // namespace

bool Chat::mayChat(int type)
{
    return type == 1 || type == 2 || type == 7 || type == 8;
}

Chat::Chat(QWidget* parent) : QFrame(parent), m_model(new ChatPublicListModel(this))
{
    setObjectName(QStringLiteral("publicChat"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    warning_container = new QFrame(this);
    auto* wl = new QVBoxLayout(warning_container);
    label_alert = new QLabel(warning_container);
    label_alert->setTextFormat(Qt::PlainText);
    label_alert->setWordWrap(true);
    label_alert->setAlignment(Qt::AlignCenter);
    label_alert->setFont(Theme::font(Theme::FONT_BODY));
    label_alert->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::textMuted())));
    wl->addWidget(label_alert);
    warning_container->hide();
    layout->addWidget(warning_container);

    chatMessageList = new QListView(this);
    chatMessageList->setModel(m_model);
    chatMessageList->setItemDelegate(new ChatPublicItemRenderer(chatMessageList));
    chatMessageList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    chatMessageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chatMessageList->setSelectionMode(QAbstractItemView::NoSelection);
    chatMessageList->setResizeMode(QListView::Adjust);
    // The rows wrap their text: the list lays them out again when its width changes too (a
    // list flowing down does so by itself only when its height changes).
    chatMessageList->setWordWrap(true);
    chatMessageList->setUniformItemSizes(false);
    chatMessageList->setFrameShape(QFrame::NoFrame);
    chatMessageList->setStyleSheet(listStyle());
    layout->addWidget(chatMessageList, 1);

    reminder = new ReminderView(this);
    layout->addWidget(reminder);
    // An empty notice line leaves its room to the list.
    reminder->hide();
    connect(reminder, &ReminderView::textChanged, reminder,
            [this](const QString& text) { reminder->setVisible(!text.isEmpty()); });

    textFrame = new QFrame(this);
    auto* tl = new QHBoxLayout(textFrame);
    tl->setContentsMargins(0, 0, 0, 0);
    textInput_txt = new TextBox(textFrame);
    textInput_txt->setObjectName(QStringLiteral("textInput_txt"));
    tl->addWidget(textInput_txt, 1);
    btnSend = new QPushButton(tr_("send"), textFrame);
    btnSend->setFlat(true);
    btnSend->setCursor(Qt::PointingHandCursor);
    btnSend->setFont(Theme::font(Theme::FONT_BODY, true));
    btnSend->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 12px; }")
                               .arg(Theme::css(Theme::accent())));
    tl->addWidget(btnSend);
    layout->addWidget(textFrame);

    connect(btnSend, &QPushButton::clicked, this, &Chat::sendMsg);
    connect(textInput_txt->textInput(), &QLineEdit::returnPressed, this, &Chat::sendMsg);
    connect(textInput_txt, &TextBox::tapped, this, &Chat::onFieldTapped);
    // Only set up here, not started; chatEnable and startTimer begin with a fetch of their own.
    minuteTimer.setInterval(POLL_MS);
    connect(&minuteTimer, &QTimer::timeout, this, &Chat::fetch);
    // Rows can differ in height, so new ones are laid out at once and the scroll range takes them
    // in.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        chatMessageList->doItemsLayout();
    });
    followFontSize();
}

Chat::~Chat() = default;

void Chat::followFontSize()
{
    const AppsPtr apps = AppsServices::getInstance()->apps;
    // The weak pointer tells whether the notifier already belongs to the current record, without
    // keeping an old record alive.
    if (!apps || apps == m_fontOf.lock())
        return;
    m_fontOf = apps;
    // Assigning the notifier drops the one on the former record.
    m_fontNotifier = apps->font_size.addNotifier([this] { chatMessageList->doItemsLayout(); });
    chatMessageList->doItemsLayout();
}

QString Chat::listStyle()
{
    return QStringLiteral("QListView { background: transparent; }"
                       "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(Theme::css(Theme::border()));
}

void Chat::disable(const QString& text)
{
    // With the id empty, the next chatEnable that passes its checks sees a change of channel and
    // starts with an empty list and date.
    channel_id.clear();
    m_model->clear();
    warning_container->show();
    label_alert->setText(text);
    textFrame->hide();
}

// The order decides which message shows: login first, then channel, then channel type. A true
// result also means that getLastViewed gave a channel with an id, which chatEnable relies on.
bool Chat::runChecks()
{
    // With the chat switched off altogether, the refusal comes without a message.
    if (!MainController::CHAT_PUBLIC_ENABLED)
        return false;
    UserActivity* ua = UserActivity::getInstance();
    const CustomerPtr customer = ua->getCustomer();
    if (!customer || customer->customer_id.value().isEmpty()) {
        disable(tr_("pleaselogin"));
        return false;
    }
    const ChannelPtr channel = ua->getLastViewed();
    if (!channel || channel->channel_id.value().isEmpty()) {
        disable(tr_("pleaseselectchannel"));
        return false;
    }
    if (!mayChat(channel->channel_type_id.value())) {
        disable(tr_("chatnotavailableforvod"));
        return false;
    }
    warning_container->hide();
    return true;
}

void Chat::chatEnable()
{
    followFontSize();
    if (!runChecks())
        return;
    const QString channel = UserActivity::getInstance()->getLastViewed()->channel_id.value();
    // A different channel starts afresh, while the same one keeps its lines and last_chat_date:
    // going from "12" to "15" empties the list, calling again for "12" does not.
    if (channel_id != channel) {
        m_model->clear();
        last_chat_date.clear();
        // Lines still on their way belong to the other channel.
        ++m_generation;
    }
    channel_id = channel;
    // Stopped so that a timeout about to come does not add a second fetch beside the one below.
    minuteTimer.stop();
    warning_container->hide();
    textFrame->show();
    fetch();
}

// Asks for lines at once instead of waiting for a first timeout; minuteTimer itself is not touched
// here.
void Chat::startTimer()
{
    if (runChecks())
        fetch();
}

void Chat::stopTimer()
{
    minuteTimer.stop();
}

// channel_id is kept, so a later chatEnable for the same channel skips its own reset; the list,
// the date and the generation are therefore dealt with here.
void Chat::clearChat()
{
    ++m_generation;
    m_model->clear();
    textInput_txt->setText(QString());
    chatChache.clear();
    minuteTimer.stop();
    last_chat_date.clear();
}

void Chat::setWarningMessage(const QString& text)
{
    // An emptied text also hides the notice line, through the textChanged connection made in the
    // constructor.
    if (text.isEmpty()) {
        reminder->setText(QString());
        return;
    }
    reminder->setTimeOut(ReminderView::INDETERMINATE);
    reminder->setText(text);
}

void Chat::scrollToEndLine()
{
    if (m_model->rowCount() > 1)
        chatMessageList->scrollToBottom();
}

// The field gives way to the keyboard and comes back in keyboardClosed. The three callbacks lead
// to keyboardClosed, sendMsg and keyboardOpened, in that order of arguments.
void Chat::onFieldTapped()
{
    if (!MainController::isVirtualKeyboard)
        return;
    textFrame->hide();
    Q_EMIT keyboardRequested(textInput_txt);
    MainView* root = MainView::existing();
    if (!root || !root->controller())
        return;
    // A callback may come after this panel is gone, so each holds a guarded pointer and does
    // nothing once that is null.
    const QPointer<Chat> self(this);
    root->controller()->openKeyboard(
        textInput_txt, QStringLiteral("Done"),
        [self](bool, const QString&) {
            if (self)
                self->keyboardClosed();
        },
        [self](const QString&) {
            if (self)
                self->sendMsg();
        },
        [self, root] {
            if (self)
                self->keyboardOpened(root->virtualKeyboard->keyboarContainer()->height());
        });
}

// Shortens the panel by the key area and scrolls down by the height the list lost, so that the
// lowest visible line stays in view. With 900 pixels of rows, a list going from 500 to 250 and the
// bar at 100, the shift is 250 and the bar goes to 350: the lower edge of the view stays at 600.
void Chat::keyboardOpened(int keyAreaHeight)
{
    m_keyboardShift = 0;
    const int oldHeight = chatMessageList->height();
    // Kept for keyboardClosed, and read before setFixedHeight changes it.
    m_heightBeforeKeyboard = height();
    setFixedHeight(qMax(0, height() - keyAreaHeight));
    // Applies the layout now; otherwise the list could still report its old height below and the
    // shift would come out as 0.
    layout()->activate();
    const int newHeight = chatMessageList->height();
    QScrollBar* bar = chatMessageList->verticalScrollBar();
    const int contentHeight = bar->maximum() + chatMessageList->viewport()->height();
    if (contentHeight >= newHeight)
        m_keyboardShift = oldHeight - newHeight;
    bar->setValue(bar->value() + m_keyboardShift);
}

void Chat::keyboardClosed()
{
    textFrame->show();
    // A fixed height is both a minimum and a maximum, so both are opened again before the resize,
    // which would otherwise be held to the shortened height.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    // 0 means that no keyboard has been opened yet, and the height is left alone.
    if (m_heightBeforeKeyboard > 0)
        resize(width(), m_heightBeforeKeyboard);
    layout()->activate();
    QScrollBar* bar = chatMessageList->verticalScrollBar();
    // Takes back the scroll of keyboardOpened once the list has its full height again: in the
    // example there, 350 - 250 gives 100.
    bar->setValue(bar->value() - m_keyboardShift);
    // Cleared so that a second close does not scroll back again.
    m_keyboardShift = 0;
}

} // namespace chat
