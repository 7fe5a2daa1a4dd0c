#include "client/account/UserInvitationView.h"

#include "client/account/ItemGrandPrizeRenderer.h"
#include "client/account/ItemReferralTabRenderer.h"
#include "client/account/ItemTopTenRenderer.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/services/AppsServices.h"
#include "foundation/user/UserActivity.h"
#include "foundation/util/StringUtil.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

QLabel* whiteLabel(QWidget* parent, int size = Theme::FONT_SMALL)
{
    QLabel* l = DialogParts::textLabel(size, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet(u"color: #ffffff;"_s);
    return l;
}

// A list inside the page's scroll area: as tall as its rows, never scrolled by itself.
QListView* rowList(QWidget* parent, const QString& name)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(u"QListView { background: transparent; }"_s);
    return list;
}

void fitRows(QListView* list)
{
    list->doItemsLayout();
    int height = 0;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        height += list->sizeHintForRow(i);
    list->setFixedHeight(height + 2);
}

} // namespace

UserInvitationView::UserInvitationView(QWidget* parent) : PanelFrame(parent)
{
    setTitle(DialogParts::tr(u"referralprogram"_s));
    m_tabs = new QStandardItemModel(this);
    for (const auto& [id, title] : {std::pair{1, u"Register"_s}, std::pair{2, u"Achievement"_s}}) {
        auto* tab = new QStandardItem(title);
        tab->setData(id, Qt::UserRole);
        m_tabs->appendRow(tab);
    }
    tabViewType = rowList(this, u"tabViewType"_s);
    tabViewType->setModel(m_tabs);
    tabViewType->setFlow(QListView::LeftToRight);
    tabViewType->setItemDelegate(new ItemReferralTabRenderer(tabViewType));
    tabViewType->setMouseTracking(true);
    tabViewType->setFixedHeight(ItemReferralTabRenderer::HEIGHT + 4);
    connect(tabViewType, &QListView::clicked, this,
            [this](const QModelIndex& index) { selectTab(index.row()); });

    auto* registerPage = new QWidget;
    auto* rl = new QVBoxLayout(registerPage);
    buildRegister(rl);
    m_scroller = DialogParts::scroller(registerPage, this, QWIDGETSIZE_MAX);
    auto* statisticPage = new QWidget;
    auto* sl = new QVBoxLayout(statisticPage);
    buildAchievement(sl);
    m_scrollerStatistic = DialogParts::scroller(statisticPage, this, QWIDGETSIZE_MAX);
    reminder = new ReminderView(this);
    content()->addWidget(tabViewType);
    content()->addWidget(m_scroller, 1);
    content()->addWidget(m_scrollerStatistic, 1);
    content()->addWidget(reminder);
    // An empty notice line leaves its room to the page.
    reminder->hide();
    connect(reminder, &ReminderView::textChanged, reminder,
            [this](const QString& text) { reminder->setVisible(!text.isEmpty()); });
    fillHeight();

    getIntroductionData();
    setTermConditions();
    setData();
}

void UserInvitationView::buildRegister(QVBoxLayout* column)
{
    const auto box = [this](const QString& name, const QString& key, bool keyboard) {
        auto* b = new TextBox(this);
        b->setObjectName(name);
        b->setPrompt(DialogParts::tr(key));
        b->textInput()->setMinimumHeight(46);
        if (keyboard)
            connect(b, &TextBox::tapped, this, [this, b]() {
                if (b != txtRefCode || !m_referralNumber) {
                    Q_EMIT keyboardRequested(b);
                    MainController::hostKeyboard(b);
                }
            });
        return b;
    };
    txtRefCode = box(u"txtRefCode"_s, u"referralcodetitle"_s, true);
    btSubmitRefCode = DialogParts::button(u"send"_s, this);
    connect(btSubmitRefCode, &QPushButton::clicked, this, [this]() {
        if ((!m_referralNumber || m_referralNumber->isEmpty()) && !txtRefCode->text().isEmpty())
            submitReferenceCode();
    });
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtRefCode, 1);
    codeRow->addWidget(btSubmitRefCode);
    column->addLayout(codeRow);

    txtRealName = box(u"txtRealName"_s, u"bankaccountname"_s, true);
    txtBankNumber = box(u"txtBankNumber"_s, u"bankaccountnumber"_s, true);
    txtBankNumber->setRestrict(u"0-9"_s);
    txtPhone = box(u"txtPhone"_s, u"mobileno"_s, true);
    txtPhone->setRestrict(u"0-9+"_s);
    for (TextBox* b : {txtRealName, txtBankNumber, txtPhone})
        column->addWidget(b);
    containerBankName = new QWidget(this);
    m_bankLayout = new QVBoxLayout(containerBankName);
    m_bankLayout->setContentsMargins(0, 0, 0, 0);
    rb_GroupBank = new QButtonGroup(this);
    connect(rb_GroupBank, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < m_banks.size())
            m_bankName = rb_GroupBank->button(id)->text();
    });
    containerBankName->hide();
    column->addWidget(containerBankName);
    checkAgreeTerm = new QCheckBox(DialogParts::tr(u"agreeterms"_s), this);
    checkAgreeTerm->setStyleSheet(u"color: #ffffff;"_s);
    checkAgreeTerm->setFont(Theme::font(Theme::FONT_SMALL));
    column->addWidget(checkAgreeTerm);
    btSubmitRegitrasi = DialogParts::button(u"submit"_s, this);
    column->addWidget(btSubmitRegitrasi, 0, Qt::AlignLeft);
    connect(btSubmitRegitrasi, &QPushButton::clicked, this, &UserInvitationView::submitRegistration);
    txtYourReffCode = box(u"txtYourReffCode"_s, u"yourreferencenumber"_s, false);
    txtYourReffCode->setEditable(false);
    column->addWidget(txtYourReffCode);
    buildTerms(column);
    grandPrizeLabel = whiteLabel(this, Theme::FONT_BODY);
    grandPrizeLabel->setObjectName(u"grandPrizeTitle"_s);
    column->addWidget(grandPrizeLabel);
    m_prizes = new QStandardItemModel(this);
    listGrandprize = rowList(this, u"listGrandprize"_s);
    listGrandprize->setModel(m_prizes);
    listGrandprize->setItemDelegate(new ItemGrandPrizeRenderer(listGrandprize));
    // The chosen prize opens its description: its row grows.
    connect(listGrandprize->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { fitRows(listGrandprize); });
    column->addWidget(listGrandprize);
    column->addStretch();
}

void UserInvitationView::buildTerms(QVBoxLayout* column)
{
    containerTerms = new QWidget;
    containerTerms->setObjectName(u"containerTerms"_s);
    auto* grid = new QGridLayout(containerTerms);
    grid->setContentsMargins(0, 0, 8, 0);
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    scrollerTerms = DialogParts::scroller(containerTerms, this, 220);
    scrollerTerms->setObjectName(u"scrollerTerms"_s);
    scrollerTerms->setMinimumHeight(160);
    column->addWidget(scrollerTerms);
    connect(checkAgreeTerm, &QCheckBox::clicked, this, [this](bool ticked) {
        // Ticking brings the end of the terms into view.
        if (!ticked)
            return;
        containerTerms->adjustSize();
        QScrollBar* bar = scrollerTerms->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
}

void UserInvitationView::buildAchievement(QVBoxLayout* column)
{
    // Each figure under its caption: the points first and large, then the three totals.
    const auto caption = [this](const QString& key) {
        QLabel* l = DialogParts::textLabel(Theme::FONT_SMALL - 2, this);
        l->setObjectName(key);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        l->setStyleSheet(u"color: %1;"_s.arg(Theme::css(Theme::textMuted())));
        l->setText(DialogParts::tr(key));
        return l;
    };
    txtRemainingPoint = whiteLabel(this, Theme::FONT_TITLE);
    txtRemainingPoint->setFont(Theme::font(Theme::FONT_TITLE, true));
    txtTotalDownload = whiteLabel(this, Theme::FONT_BODY);
    txtTotalTransfer = whiteLabel(this, Theme::FONT_BODY);
    txtOutstanding = whiteLabel(this, Theme::FONT_BODY);
    column->addWidget(caption(u"referralpoints"_s));
    column->addWidget(txtRemainingPoint);
    column->addSpacing(8);
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(16);
    totals->setVerticalSpacing(2);
    const std::pair<const char16_t*, QLabel*> figures[] = {
        {u"referralreward", txtTotalDownload},
        {u"referraltransferred", txtTotalTransfer},
        {u"referraloutstanding", txtOutstanding}};
    for (int i = 0; i < 3; ++i) {
        totals->addWidget(caption(QString::fromUtf16(figures[i].first)), 0, i);
        totals->addWidget(figures[i].second, 1, i);
        totals->setColumnStretch(i, 1);
    }
    column->addLayout(totals);
    column->addSpacing(16);
    column->addWidget(caption(u"referraltopten"_s));
    m_topTen = new QStandardItemModel(this);
    listStatistic = rowList(this, u"listStatistic"_s);
    listStatistic->setModel(m_topTen);
    listStatistic->setSelectionMode(QAbstractItemView::NoSelection);
    listStatistic->setItemDelegate(new ItemTopTenRenderer(listStatistic));
    listStatistic->setFixedHeight(0);
    column->addWidget(listStatistic);
    column->addStretch();
}

void UserInvitationView::notice(const QString& text, int timeOut)
{
    reminder->setTimeOut(timeOut);
    reminder->setText(text);
}

void UserInvitationView::setData()
{
    const CustomerPtr customer = UserActivity::getInstance()->getCustomer();
    m_refererUser = customer ? customer->referer_user.value() : nullptr;
    m_scroller->verticalScrollBar()->setValue(0);
    m_tab = 0;
    tabViewType->setCurrentIndex(m_tabs->index(0, 0));
    m_scroller->show();
    m_scrollerStatistic->hide();
    txtPhone->setText(customer ? customer->mobile_no.value().toString() : QString());
    const RefererUserPtr r = m_refererUser;
    txtRealName->setText(r ? r->bank_account_name.value().toString() : QString());
    txtBankNumber->setText(r ? r->bank_account_number.value().toString() : QString());
    txtYourReffCode->setText(r ? r->reference_number.value().toString() : QString());
    btSubmitRegitrasi->setText(DialogParts::tr(r ? u"update"_s : u"submit"_s));
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const QString number = apps ? apps->referral_number.value().toString() : QString();
    m_referralNumber = number.isEmpty() ? std::nullopt : std::optional<QString>(number);
    txtRefCode->setText(number);
    txtRefCode->setEditable(!m_referralNumber);
}

void UserInvitationView::selectTab(int tab)
{
    m_tab = tab == 1 ? 1 : 0;
    tabViewType->setCurrentIndex(m_tabs->index(m_tab, 0));
    m_scroller->setVisible(m_tab == 0);
    m_scrollerStatistic->setVisible(m_tab == 1);
    if (m_tab == 1)
        getStatisticData();
}

void UserInvitationView::setTermConditions(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_terms = QString::fromUtf8(file.readAll()).split(u'\n');
    auto* grid = static_cast<QGridLayout*>(containerTerms->layout());
    while (QLayoutItem* old = grid->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    const AppsPtr apps = AppsServices::getInstance()->apps;
    const int fontSize =
        apps && apps->font_size.value() > 0 ? apps->font_size.value() : Theme::FONT_BODY;
    for (int i = 0; i < m_terms.size(); ++i) {
        QLabel* number = whiteLabel(containerTerms, qMax(8, fontSize - 2));
        number->setText(QString::number(i + 1) + u"."_s);
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        number->setFixedWidth(2 * fontSize);
        QLabel* rule = whiteLabel(containerTerms, qMax(8, fontSize - 2));
        rule->setText(m_terms.at(i));
        rule->setWordWrap(true);
        grid->addWidget(number, i, 0);
        grid->addWidget(rule, i, 1);
    }
}

void UserInvitationView::setPrizes(const QJsonArray& prizes)
{
    m_prizes->clear();
    for (const QJsonValue& p : prizes) {
        auto* item = new QStandardItem;
        item->setData(StringUtil::valueText(p[u"title"]), ItemGrandPrizeRenderer::TitleRole);
        item->setData(StringUtil::valueText(p[u"description"]),
                      ItemGrandPrizeRenderer::DescriptionRole);
        if (p[u"thumbnail"].isString())
            item->setData(p[u"thumbnail"].toString(), ItemGrandPrizeRenderer::ThumbnailRole);
        m_prizes->appendRow(item);
    }
    fitRows(listGrandprize);
}
