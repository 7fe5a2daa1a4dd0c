/*
 * Shows one programme's play list and starts its entries. getProgramDetail() stores the channel
 * and programme and sends a StreamItem request; the answer fills playList, and showPlayList()
 * copies the titles into the rows model. The delegate's callback, playEpisode() and
 * playEpisodePip() all end in play(), which hands the stored pair and the row number to the main
 * controller. m_request marks the one request whose answer may still change the pane.
 */
#include "client/detail/ProgramDetailView.h"

#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/detail/ItemProgramEpisodeRenderer.h"
#include "client/detail/TextRowsModel.h"
#include "client/media/StreamItem.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListView>

using namespace Qt::StringLiterals;

ProgramDetailView::ProgramDetailView(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(u"QLabel { color: %1; }"_s.arg(Theme::css(Theme::text())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    channelLabel = new QLabel(this);
    programLabel = new QLabel(this);
    emptyLabel = new QLabel(DialogParts::tr(u"detailempty"_s), this);
    for (QLabel* l : {channelLabel, programLabel, emptyLabel}) {
        // Names come from records, so any markup in them is shown literally instead of being
        // rendered.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        column->addWidget(l);
    }
    channelLabel->setFont(Theme::font(Theme::FONT_SMALL));
    programLabel->setFont(Theme::font(Theme::FONT_TITLE, true));
    emptyLabel->setFont(Theme::font(Theme::FONT_BODY));
    emptyLabel->hide();
    m_rows = new TextRowsModel(this);
    listContent = new QListView(this);
    listContent->setObjectName(u"listContent"_s);
    listContent->setModel(m_rows);
    // The view does not own its delegate; the parent given here deletes it together with the list.
    listContent->setItemDelegate(new ItemProgramEpisodeRenderer(
        [this](int i, bool pip) { play(i, pip); }, listContent));
    listContent->setSelectionMode(QAbstractItemView::SingleSelection);
    listContent->setFrameShape(QFrame::NoFrame);
    listContent->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listContent->setStyleSheet(u"QListView { background: transparent; }"_s);
    column->addWidget(listContent, 1);
    reminder = new ReminderView(this);
    reminder->notice(QString(), ReminderView::INDETERMINATE);
    column->addWidget(reminder);
}

void ProgramDetailView::getProgramDetail(ChannelPtr channelIn, ProgramPtr programIn)
{
    // The previous request's answer no longer counts.
    if (m_request)
        m_request->deleteLater();
    if (m_rows->rowCount() > 0)
        listContent->setCurrentIndex(m_rows->index(0));
    // The parameters are empty after these moves, so everything below reads the members.
    channel = std::move(channelIn);
    program = std::move(programIn);
    channelLabel->setText(channel ? channel->alias.value().toString() : QString());
    programLabel->setText(program ? program->program_name.value().toString() : QString());
    // A guide entry's channel is named after its programme: the name once is enough.
    channelLabel->setVisible(!channelLabel->text().isEmpty() &&
                             channelLabel->text() != programLabel->text());
    // Without a programme the play request sends nothing: the pane says so instead of waiting.
    const bool nothing = !channel || !program;
    emptyLabel->setVisible(nothing);
    if (nothing) {
        // Clears the rows too, so the entries of the programme shown before do not stay under the
        // hint.
        playList.clear();
        showPlayList();
        reminder->notice(QString(), ReminderView::INDETERMINATE);
        return;
    }
    auto* item = new StreamItem(this);
    // A QPointer, so it turns null by itself once the item is deleted, and the check at the top of
    // the next call stays valid.
    m_request = item;
    item->channel = channel;
    item->program = program;
    reminder->notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    item->addEventListener(
        StreamItem::getStreamCompleted,
        [this, item](const Event&) {
            // deleteLater() leaves a replaced item alive until the event loop gets to it, and it
            // may still answer; m_request then names the newer item.
            if (m_request != item)
                return;
            reminder->notice(QString(), ReminderView::INDETERMINATE);
            // Only rcode 1 brings entries; with another code the list becomes empty and no error
            // is shown.
            playList = item->rcode == 1 ? item->playList : RecordList<Content>();
            showPlayList();
            // Deferred, because this runs inside a listener called by the item itself.
            item->deleteLater();
        },
        item);
    item->addEventListener(
        StreamItem::getStreamError,
        [this, item](const Event&) {
            if (m_request != item)
                return;
            reminder->notice(DialogParts::tr(u"httprequesterror"_s), ReminderView::TIMEOUT_DEFAULT);
            item->deleteLater();
        },
        item);
    // Sent last, when both listeners are in place and the waiting notice is up.
    item->getStream();
}

void ProgramDetailView::showPlayList()
{
    QList<TextRowsModel::Row> rows;
    for (const ContentPtr& c : playList)
        if (c)
            rows.append({{c->title.value().toString()}});
    m_rows->setRows(rows);
}

void ProgramDetailView::playEpisode(int index)
{
    play(index, false);
}

void ProgramDetailView::playEpisodePip(int index)
{
    play(index, true);
}

void ProgramDetailView::play(int index, bool pip)
{
    // There may be no main view yet, and then the call does nothing, as it does without a channel.
    MainView* view = MainView::existing();
    MainController* c = view ? view->controller() : nullptr;
    if (!c || !channel)
        return;
    if (pip)
        c->playPip(channel, program, index, 0);
    else
        c->play(channel, program, index, 0);
}
