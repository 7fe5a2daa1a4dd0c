/*
 * Shows one poll question with its answers as a single-choice list and sends the picked answer to
 * the survey service. setSurvey copies the survey into a model that the list draws; submit reads
 * the selected row back from that model and hands the fields to the request object, whose success
 * callback closes the panel. Every way of closing ends in the closed signal.
 */
#include "client/info/SurveyView.h"

#include "client/components/OverlayCache.h"
#include "client/core/MainView.h"
#include "client/info/InfoRequest.h"
#include "client/info/ItemSurveyAnswerRenderer.h"
#include "client/skins/Theme.h"
#include "foundation/services/SurveyServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SurveyView::SurveyView(QWidget* parent)
    : PanelFrame(parent), m_answers(new QStandardItemModel(this)), m_request(new InfoRequest(this))
{
    setObjectName(u"surveyView"_s);
    hide();
    question = new QLabel(this);
    question->setObjectName(u"question"_s);
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setFont(Theme::font(Theme::FONT_TITLE, true));
    question->setStyleSheet(u"color: %1"_s.arg(Theme::css(Theme::text())));
    content()->addWidget(question);

    surveyList = new QListView(this);
    surveyList->setObjectName(u"surveyList"_s);
    surveyList->setModel(m_answers);
    surveyList->setSelectionMode(QAbstractItemView::SingleSelection);
    surveyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    surveyList->setItemDelegate(new ItemSurveyAnswerRenderer(surveyList));
    // Without tracking, the view gets mouse moves only while a button is held, so hovering over an
    // answer would go unnoticed.
    surveyList->setMouseTracking(true);
    surveyList->setStyleSheet(u"QListView { background: transparent; border: none }"_s);
    surveyList->setMinimumHeight(160);
    content()->addWidget(surveyList, 1);

    auto* buttons = new QHBoxLayout;
    btSubmit = new QPushButton(u"Send"_s, this);
    btSubmit->setObjectName(u"btSubmit"_s);
    btClose = new QPushButton(u"Close"_s, this);
    btClose->setObjectName(u"btClose"_s);
    for (QPushButton* b : {btSubmit, btClose}) {
        b->setFont(Theme::font(Theme::FONT_BODY));
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    content()->addLayout(buttons);
    connect(btSubmit, &QPushButton::clicked, this, &SurveyView::submit);
    connect(btClose, &QPushButton::clicked, this, &SurveyView::closePanel);
    // Over the moving picture: drawn once, blended with each frame.
    OverlayCache::attach(this);
}

void SurveyView::setSurvey(SurveyPtr survey)
{
    m_survey = std::move(survey);
    // The old rows go before the null check, so a null survey leaves an empty question and an
    // empty list.
    m_answers->clear();
    question->setText(m_survey ? m_survey->survey_text.value().toString() : QString());
    if (!m_survey)
        return;
    for (const SurveyQuestionPtr& q : m_survey->questList.value()) {
        // A null entry still gets a row, with empty text and order number 0.
        auto* item = new QStandardItem(q ? q->quest_text.toString() : QString());
        // The order number travels with the row, so submit needs no lookup in the survey.
        item->setData(q ? q->order_number : 0, ItemSurveyAnswerRenderer::OrderNumberRole);
        m_answers->appendRow(item);
    }
    surveyList->clearSelection();
    // clearSelection leaves the current item alone, so the current index is reset too.
    surveyList->setCurrentIndex(QModelIndex());
    // The overlay keeps a drawn picture of the panel; without this call the previous question
    // could stay on the screen.
    if (auto* cache = qobject_cast<OverlayCache*>(graphicsEffect()))
        cache->invalidate();
}

void SurveyView::submit()
{
    const QModelIndexList chosen = surveyList->selectionModel()->selectedIndexes();
    if (!m_survey || chosen.isEmpty())
        return;
    // Built before sending and captured by value, so a later setSurvey cannot change what this
    // request carries.
    const FieldMap fields{
        {u"survey_id"_s, m_survey->survey_id.value().toString()},
        {u"quest_number"_s, chosen.first().data(ItemSurveyAnswerRenderer::OrderNumberRole).toInt()}};
    // Any answer closes the panel; a failure leaves it open with the choice kept.
    m_request->send<SurveyServices>([fields](SurveyServices& s) { s.surveySave(fields); },
                                    SurveyServices::SURVEY_SAVE_COMPLETED,
                                    [this](const QJsonValue&) { closePanel(); });
}

void SurveyView::closePanel()
{
    // When this is the root's own survey panel, the root's state decides whether it shows, so the
    // state is reset; a panel outside the root just hides itself.
    if (MainView* root = MainView::existing(); root && root->surveyView == this)
        root->setCurrentState(QString());
    else
        hide();
    Q_EMIT closed();
}
