/*
 * Lays out the pop-up for one report and copies JSON values into it. The caller fills it with
 * setData() and one addReply() per reply, while the title is set separately in opening().
 */
#include "client/info/LaporViewDetail.h"

#include "client/info/InfoValues.h"
#include "client/skins/Theme.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QLabel* text(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Plain text shows any markup in a report literally instead of rendering it.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}
} // namespace

LaporViewDetail::LaporViewDetail(QWidget* parent) : PopUpContainer(parent)
{
    setObjectName(u"laporViewDetail"_s);
    box()->setStyleSheet(u"QFrame { background: #1C708C; border-radius: 8px } QLabel { color: white; background: transparent }"_s);
    m_title = text(box(), u"title"_s);
    m_title->setFont(Theme::font(Theme::FONT_TITLE, true));
    boxLayout()->addWidget(m_title);
    auto* form = new QFormLayout;
    txtDate = text(box(), u"txtDate"_s);
    txtStatus = text(box(), u"txtStatus"_s);
    txtDetail = text(box(), u"txtDetail"_s);
    form->addRow(u"Tanggal"_s, txtDate);
    form->addRow(u"Status"_s, txtStatus);
    form->addRow(u"Laporan"_s, txtDetail);
    boxLayout()->addLayout(form);
    detailList = new QListWidget(box());
    detailList->setObjectName(u"detailList"_s);
    detailList->setStyleSheet(u"QListWidget { background: transparent; color: white; border: none }"
                              " QListWidget::item { border-bottom: 1px solid rgba(255,255,255,80) }"_s);
    detailList->setWordWrap(true);
    boxLayout()->addWidget(detailList, 1);
    btClose = new QPushButton(u"Close"_s, box());
    btClose->setObjectName(u"btClose"_s);
    boxLayout()->addWidget(btClose);
    setBoxWidth(720);
    setDropOnClose(true);
    connect(btClose, &QPushButton::clicked, this, [this] { close(false); });
}

QString LaporViewDetail::title() const
{
    return m_title->text();
}

// The title label is created empty, so title() returns an empty string until this has run.
void LaporViewDetail::opening()
{
    m_title->setText(u"Lapor Detail"_s);
}

void LaporViewDetail::setData(const QJsonObject& row)
{
    // A key missing from the row leaves its label unchanged, so a second call with fewer keys
    // keeps the earlier values.
    if (row.contains("created"_L1))
        txtDate->setText(InfoValues::text(row.value("created"_L1)));
    if (row.contains("status_text"_L1))
        txtStatus->setText(InfoValues::text(row.value("status_text"_L1)));
    if (row.contains("critic"_L1))
        txtDetail->setText(InfoValues::text(row.value("critic"_L1)));
}

void LaporViewDetail::addReply(const QJsonObject& reply)
{
    // The first key present wins, even if its value is empty: "created" before "date", and "reply"
    // before "message" before "text". A reply with date "1 May" and text "OK" becomes one item, "1
    // May" above "OK". Items are appended in the order of the calls.
    const QString date = InfoValues::text(reply.value(reply.contains("created"_L1) ? "created"_L1 : "date"_L1));
    const QString body = InfoValues::text(
        reply.value(reply.contains("reply"_L1) ? "reply"_L1 : (reply.contains("message"_L1) ? "message"_L1 : "text"_L1)));
    detailList->addItem(date + u'\n' + body);
}
