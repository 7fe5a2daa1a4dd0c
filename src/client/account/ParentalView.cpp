/*
 * Lets the customer pick a parental rating and save it after typing the account password.
 * getParentalList() fills m_rows, from which the model is rebuilt in the same order, so a list row
 * is also an index into m_rows. The selection in the list is what the user has picked so far;
 * m_selectedIdx is the rating last known to be in force and moves only with a load or an accepted
 * save. Both requests run through m_request and count as accepted only if the answer's rcode is 1.
 */
#include "client/account/ParentalView.h"

#include "client/skins/Theme.h"

#include "client/account/ItemTickRenderer.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/event/HttpUtilEvent.h"
#include "foundation/services/CustomerServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

QJsonValue answerOf(const Event& e)
{
    // The answer is carried by an HttpUtilEvent; for another kind of event the result is a null
    // value, whose fields all read as undefined.
    const auto* carried = dynamic_cast<const HttpUtilEvent*>(&e);
    return carried ? carried->response : QJsonValue();
}

} // namespace

ParentalView::ParentalView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"parentalguide"_s));
    m_model = new QStandardItemModel(this);
    listParental = new QListView(this);
    listParental->setObjectName(u"listParental"_s);
    listParental->setModel(m_model);
    listParental->setItemDelegate(new ItemTickRenderer(listParental));
    listParental->setSelectionMode(QAbstractItemView::SingleSelection);
    listParental->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listParental->setFrameShape(QFrame::NoFrame);
    // A list of rows as wide as the page: it scrolls down only, with the theme's bar.
    listParental->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listParental->setStyleSheet(u"QListView { background: transparent; }"_s + Theme::thinScrollBarCss());
    txtPassword = new TextBox(this);
    txtPassword->setObjectName(u"txtPassword"_s);
    txtPassword->setPrompt(DialogParts::tr(u"password"_s));
    txtPassword->setDisplayAsPassword(true);
    txtPassword->textInput()->setMinimumHeight(46);
    connect(txtPassword, &TextBox::tapped, this, [this]() {
        Q_EMIT keyboardRequested(txtPassword);
        MainController::hostKeyboard(txtPassword);
    });
    btSave = DialogParts::button(u"save"_s, this);
    btSave->setObjectName(u"btSave"_s);
    connect(btSave, &QPushButton::clicked, this, &ParentalView::save);
    reminder = new ReminderView(this);
    content()->addWidget(listParental, 1);
    // The password and its Save on one line, so the ratings keep the height.
    auto* confirm = new QHBoxLayout;
    confirm->addWidget(txtPassword, 1);
    confirm->addWidget(btSave, 0, Qt::AlignBottom);
    content()->addLayout(confirm);
    content()->addWidget(reminder);
    // An empty notice line leaves its room to the page.
    reminder->hide();
    connect(reminder, &ReminderView::textChanged, reminder,
            [this](const QString& text) { reminder->setVisible(!text.isEmpty()); });
    fillHeight();
    // A frame inside the user menu's frame: narrow margins leave the rows their room.
    layout()->setContentsMargins(16, 12, 16, 12);
}

QString ParentalView::labelOf(const QJsonObject& row)
{
    // The first non-empty field wins, so the id shows only if there is no name: a row with name
    // "PG" and parental_id "3" reads "PG", one with the id alone reads "3".
    for (const QString key : {u"parental_name"_s, u"name"_s, u"title"_s, u"parental_id"_s}) {
        const QString text = StringUtil::valueText(row.value(key));
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

void ParentalView::notice(const QString& text, int timeOut)
{
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

int ParentalView::chosenRow() const
{
    const QModelIndexList chosen = listParental->selectionModel()->selectedRows();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

void ParentalView::choose(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        // Reached with -1 after a load in which no row matched the current rating.
        listParental->clearSelection();
        return;
    }
    // In single-selection mode making an index current also selects it, and the selection is what
    // chosenRow() reads.
    listParental->setCurrentIndex(m_model->index(row, 0));
}

void ParentalView::init()
{
    txtPassword->setText(QString());
    if (!m_rows.isEmpty()) {
        // Puts the list back on the rating in force, so a row that was picked but not saved is
        // dropped when the page is opened again.
        if (m_selectedIdx >= 0 && m_selectedIdx < m_rows.size())
            choose(m_selectedIdx);
        return;
    }
    getParentalList();
}

void ParentalView::showRows()
{
    m_model->clear();
    for (const QJsonValue& row : std::as_const(m_rows)) {
        auto* item = new QStandardItem(labelOf(row.toObject()));
        m_model->appendRow(item);
    }
}

void ParentalView::getParentalList()
{
    txtPassword->setText(QString());
    // Forgotten until the answer names the current rating; if the request fails it stays -1,
    // though the old rows remain.
    m_selectedIdx = -1;
    auto* service = m_request.start<CustomerServices>(
        u"HTTPParentalListCompleted"_s,
        [this](CustomerServices&, const Event& e) {
            const QJsonValue a = answerOf(e);
            // A completed request can still be a refusal. The rows are left untouched then.
            if (CustomerServices::resultCode(a[u"rcode"]) != 1) {
                notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
                return;
            }
            const QJsonValue list = a[u"parental_list"];
            // Without an array the rows become empty, and so the next init() asks the server
            // again.
            m_rows = list.isArray() ? list.toArray() : QJsonArray();
            showRows();
            const QString current = StringUtil::valueText(a[u"parental_id"]);
            for (int i = 0; i < m_rows.size(); ++i) {
                // An empty current id must not match rows that have no id themselves. With ids
                // "1", "2", "3" and current "2" the index becomes 1; if an id occurs twice, the
                // later row wins.
                if (!current.isEmpty() &&
                    StringUtil::valueText(m_rows.at(i).toObject().value(u"parental_id")) == current)
                    m_selectedIdx = i;
            }
            // Has to follow showRows(), because clearing the model drops the selection.
            choose(m_selectedIdx);
            notice(QString(), ReminderView::INDETERMINATE);
        },
        [this]() {
            notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
        });
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    service->getParentalList();
}

void ParentalView::save()
{
    const QString typed = txtPassword->text();
    // Trimming serves this blank check only; the comparison below uses the text exactly as typed,
    // spaces included.
    if (StringUtil::trim(typed).isEmpty()) {
        notice(DialogParts::tr(u"passwordrequired"_s), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    // The password never goes to the server here: it is checked against the one kept in
    // the encrypted store.
    const CustomerPtr stored = UserActivity::getInstance()->getCustomer();
    const QString kept = stored ? stored->password.value().toString() : QString();
    // Without a kept password nothing that is typed can pass, so a save needs a stored customer
    // who has one.
    if (kept.isEmpty() || !StringUtil::constantTimeEquals(typed, kept)) {
        notice(DialogParts::tr(u"invalidpassword"_s), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    const int row = chosenRow();
    if (row < 0 || row >= m_rows.size()) {
        notice(DialogParts::tr(u"chooserating"_s), ReminderView::TIMEOUT_DEFAULT);
        return;
    }
    // The row is captured by value: the user may select another while the request is under way,
    // and the one to remember is the one that was sent.
    auto* service = m_request.start<CustomerServices>(
        u"HTTPSaveParentalCompleted"_s,
        [this, row](CustomerServices&, const Event& e) {
            const QJsonValue a = answerOf(e);
            if (CustomerServices::resultCode(a[u"rcode"]) != 1) {
                notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
                return;
            }
            // Emptied only once the server has accepted; after a refusal or a failed request the
            // password stays in the box for another try.
            txtPassword->setText(QString());
            m_selectedIdx = row;
            // In this answer parental_list is shown as a message, not read as rows the way
            // getParentalList() does.
            notice(StringUtil::valueText(a[u"parental_list"]), ReminderView::TIMEOUT_DEFAULT);
        },
        [this]() {
            notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
        });
    notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    service->saveParental(StringUtil::valueText(m_rows.at(row).toObject().value(u"parental_id")));
}
