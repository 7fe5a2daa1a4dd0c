#include "client/info/FormRegistrasiView.h"

#include "client/info/InfoActions.h"
#include "client/info/InfoRequest.h"
#include "client/info/InfoValues.h"
#include "client/skins/Theme.h"
#include "foundation/services/AppsServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/util/StringUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr QRgb FORM_BLUE = 0x021E93;

QPushButton* formButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::font(Theme::FONT_BODY));
    return b;
}
} // namespace

FormRegistrasiView::FormRegistrasiView(QWidget* parent)
    : InfoView(parent), currencyFormatter(QLocale::Indonesian, QLocale::Indonesia),
      m_request(new InfoRequest(this)), m_submitRequest(new InfoRequest(this))
{
    setObjectName(u"formRegistrasi"_s);
    if (AppsServices::getInstance()->apps)
        m_fontSize = AppsServices::getInstance()->apps->font_size.value();
    setBackgroundColor(Qt::black);

    image_background = new QLabel(this);
    image_background->setObjectName(u"image_background"_s);
    image_background->hide();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent }"_s);
    auto* body = new QWidget(scroll);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    groupDynamicData = new QWidget(body);
    groupDynamicData->setObjectName(u"groupDynamicData"_s);
    m_formRows = new QVBoxLayout(groupDynamicData);
    m_formRows->setSpacing(8);
    groupDynamicChart = new QWidget(body);
    groupDynamicChart->setObjectName(u"groupDynamicChart"_s);
    m_chartRows = new QVBoxLayout(groupDynamicChart);
    m_chartRows->setSpacing(8);
    groupSimulasiKredit = new QWidget(body);
    groupSimulasiKredit->setObjectName(u"groupSimulasiKredit"_s);
    groupInitData = new QWidget(body);
    groupInitData->setObjectName(u"groupInitData"_s);
    for (QWidget* g : {groupDynamicData, groupDynamicChart, groupSimulasiKredit, groupInitData}) {
        bodyLayout->addWidget(g);
        g->hide();
    }
    bodyLayout->addStretch(1);
    scroll->setWidget(body);
    content()->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btSubmit = formButton(u"Submit"_s, u"btSubmit"_s, this);
    btReset = formButton(u"Reset"_s, u"btReset"_s, this);
    buttons->addWidget(btSubmit);
    buttons->addWidget(btReset);
    buttons->addStretch(1);
    content()->addLayout(buttons);
    btSubmit->hide();
    btReset->hide();
    connect(btSubmit, &QPushButton::clicked, this, &FormRegistrasiView::submit);
    connect(btReset, &QPushButton::clicked, this, &FormRegistrasiView::clearData);

    createSimulation();
    createFixedForms();
}

void FormRegistrasiView::showFace(Face face)
{
    groupSimulasiKredit->setVisible(face == Face::Simulation);
    groupDynamicChart->setVisible(face == Face::Chart);
    groupDynamicData->setVisible(face == Face::Form);
    groupInitData->setVisible(face == Face::Fixed);
    btSubmit->setVisible(face == Face::Fixed);
    btReset->setVisible(face == Face::Fixed);
}

void FormRegistrasiView::getDataForm(const QString& addParam)
{
    if (addParam != lastParam || addParam.isNull() != lastParam.isNull()) {
        setBackgroundColor(Qt::black);
        m_backgroundImage = QImage();
        m_backgroundAddress.clear();
        image_background->hide();
    }
    lastParam = addParam;
    submit_msg.clear();
    submit_url.clear();
    clearData();
    m_request->cancel();
    fieldsArray.clear();

    if (addParam.contains("type_simulasi"_L1)) {
        showFace(Face::Simulation);
        setBackgroundColor(QColor::fromRgb(FORM_BLUE));
    } else if (addParam.contains("type_chart"_L1)) {
        showFace(Face::Chart);
        createChart(QJsonValue::Undefined);
        requestData(Face::Chart);
    } else if (addParam.contains("type_form"_L1)) {
        showFace(Face::Form);
        emptyLayout(m_formRows);
        requestData(Face::Form);
    } else {
        showFace(Face::Fixed);
        showFixedForm();
    }
}

void FormRegistrasiView::requestData(Face face)
{
    showWaiting();
    const FieldMap fields{{u"addParam"_s, lastParam}};
    m_request->send<ProductServices>(
        [fields](ProductServices& s) { s.getTableData(fields); },
        ProductServices::TABLE_DATA_COMPLETED,
        [this, face](const QJsonValue& answer) {
            clearNotice();
            if (face == Face::Chart)
                createChart(answer);
            else
                buildForm(answer.toObject());
        },
        [this] { showRequestError(); });
}

void FormRegistrasiView::clearData()
{
    clearFixedForms();
    for (int i = 0; i < fieldsArray.size(); ++i) {
        const FormItemPtr& f = fieldsArray.at(i);
        getFieldValueByName(groupDynamicData, f->key.value(), f->type.value(), i, true, true);
        f->selected_value = Text(QString());
    }
}

void FormRegistrasiView::submit()
{
    InfoActions::closeKeyboard();
    for (int i = 0; i < fieldsArray.size(); ++i) {
        const FormItemPtr& f = fieldsArray.at(i);
        f->selected_value = Text(
            getFieldValueByName(groupDynamicData, f->key.value(), f->type.value(), i, true, false)
                .value_or(QString()));
        if (f->mandatory.value() && f->selected_value.value().isEmpty()) {
            InfoActions::showAlert(u"Please input the mandatory field"_s);
            return;
        }
    }
    for (const FormItemPtr& f : std::as_const(fieldsArray)) {
        if (f->is_email.value() && f->mandatory.value()) {
            if (!StringUtil::isValidEmail(f->selected_value.value())) {
                InfoActions::showAlert(u"Please input email correctly"_s);
                return;
            }
            break;
        }
    }
    if (!submit_url.isEmpty()) {
        sendSubmit();
        return;
    }
    // Nowhere to send: say so, and keep what was typed until the form is left.
    InfoActions::showAlert(InfoActions::text(u"nothingsent"_s));
}

void FormRegistrasiView::sendSubmit()
{
    FieldMap fields{{u"addParam"_s, lastParam}};
    for (const FormItemPtr& f : std::as_const(fieldsArray)) {
        const QString key = f->key.value();
        if (!key.isEmpty())
            fields.insert(key, f->selected_value.value().toString());
    }
    showWaiting();
    const QString url = submit_url;
    m_submitRequest->send<ProductServices>(
        [fields, url](ProductServices& s) { s.submitForm(fields, url); },
        ProductServices::FORM_SUBMIT_COMPLETED,
        [this](const QJsonValue& answer) {
            clearNotice();
            const QJsonObject o = answer.toObject();
            const QJsonValue message = o.value("message"_L1);
            InfoActions::showAlert(message.isUndefined() ? u"Data has been submit"_s
                                                         : InfoValues::text(message));
            if (InfoValues::isOne(o.value("rcode"_L1)))
                clearData();
        },
        [this] { showRequestError(); });
}

void FormRegistrasiView::resizeEvent(QResizeEvent* event)
{
    InfoView::resizeEvent(event);
    applyWidths();
}

void FormRegistrasiView::paintEvent(QPaintEvent* event)
{
    InfoView::paintEvent(event);
    if (m_backgroundImage.isNull() || image_background->isHidden())
        return;
    QPainter p(this);
    p.drawImage(rect(), m_backgroundImage);
}
