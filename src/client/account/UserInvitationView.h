#pragma once

#include "client/components/PanelFrame.h"
#include "foundation/model/RefererUser.h"
#include "foundation/services/OwnRequest.h"

#include <QJsonArray>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QStandardItemModel;
class QVBoxLayout;
class ReminderView;
class TextBox;

// The referral programme: the referral code of the device, the registration as a referrer
// with a payout account, the programme's terms and grand prizes, and, on the second tab,
// the member's achievement and the top ten.
class UserInvitationView : public PanelFrame
{
    Q_OBJECT
public:
    explicit UserInvitationView(QWidget* parent = nullptr);

    // Reloads the page from the stored customer and the edition's referral number.
    void setData();
    void submitReferenceCode();
    void submitRegistration();
    // 0 the register tab, 1 the achievement tab (which asks for the figures).
    void selectTab(int tab);
    int currentTab() const { return m_tab; }
    void setTermConditions(const QString& path = QStringLiteral(":/data/term_kavro_army.txt"));

    std::optional<QString> referralNumber() const { return m_referralNumber; }
    RefererUserPtr refererUser() const { return m_refererUser; }
    QString bankName() const { return m_bankName; }
    QString grandPrizeTitle() const { return m_grandPrizeTitle; }
    QStringList termRows() const { return m_terms; }

    // The two tabs, {type_id, title} in the rows' UserRole and DisplayRole.
    QListView* tabViewType;
    TextBox* txtRefCode;
    QPushButton* btSubmitRefCode;
    TextBox* txtRealName;
    TextBox* txtBankNumber;
    TextBox* txtPhone;
    QButtonGroup* rb_GroupBank;
    QWidget* containerBankName;
    QCheckBox* checkAgreeTerm;
    QPushButton* btSubmitRegitrasi;
    TextBox* txtYourReffCode;
    QWidget* containerTerms;
    QScrollArea* scrollerTerms;
    QLabel* grandPrizeLabel;
    QListView* listGrandprize;
    QLabel* txtRemainingPoint;
    QLabel* txtTotalDownload;
    QLabel* txtTotalTransfer;
    QLabel* txtOutstanding;
    QListView* listStatistic;
    ReminderView* reminder;

Q_SIGNALS:
    void keyboardRequested(TextBox* field);

private:
    void buildRegister(QVBoxLayout* column);
    void buildAchievement(QVBoxLayout* column);
    void buildTerms(QVBoxLayout* column);
    void setPrizes(const QJsonArray& prizes);
    void getIntroductionData();
    void getStatisticData();
    void notice(const QString& text, int timeOut);

    int m_tab = 0;
    std::optional<QString> m_referralNumber;
    RefererUserPtr m_refererUser;
    QString m_bankName = QStringLiteral("BCA");
    QString m_grandPrizeTitle;
    QJsonArray m_banks;
    QStringList m_terms;
    QScrollArea* m_scroller;
    QScrollArea* m_scrollerStatistic;
    QVBoxLayout* m_bankLayout;
    QStandardItemModel* m_tabs;
    QStandardItemModel* m_prizes;
    QStandardItemModel* m_topTen;
    OwnRequest m_codeRequest{this};
    OwnRequest m_registration{this};
    OwnRequest m_introduction{this};
    OwnRequest m_statistic{this};
};
