/*
 * Builds and fills a two-page pane, one page for an item's details and one for its comments.
 * Assigning product runs showProduct(), a change of the shared ProductServices commentList runs
 * showComments(), and two flags show or hide the strips. getProductDetail() assigns product when
 * its answer arrives, while showItem() and clearProduct() drop pending answers and assign at once.
 * The property does not notice changes inside the product object, so code that alters its counts
 * must call showCounts() itself. The strips' callbacks reach the main controller through play().
 */
#include "client/detail/VideoDetailView.h"

#include "client/components/KeyboardTarget.h"
#include "client/components/TextBox.h"
#include "client/core/MainController.h"
#include "client/core/MainView.h"
#include "client/detail/ItemCommentRenderer.h"
#include "client/detail/ItemEpisodeRenderer.h"
#include "client/detail/TextRowsModel.h"
#include "client/menu/MenuStripModel.h"
#include "client/menu/ThumbnailStore.h"
#include "client/skins/CustomImageSkin.h"
#include "client/skins/Theme.h"
#include "client/views/DialogParts.h"
#include "client/views/ReminderView.h"
#include "foundation/services/ChannelServices.h"
#include "foundation/services/ProductServices.h"
#include "foundation/util/ImageUtil.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

// Plain text keeps markup in titles and descriptions from being rendered, and word wrap lets long
// ones grow downwards.
QLabel* plainLabel(QWidget* parent, int size, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(Theme::font(size, bold));
    return l;
}

QListView* strip(QWidget* parent, MenuStripModel* model, ItemEpisodeRenderer* rows)
{
    auto* list = new QListView(parent);
    list->setModel(model);
    list->setItemDelegate(rows);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A single row that never wraps needs one fixed height: the delegate's row height plus 8
    // pixels. The delegate is asked with an empty option and index, so its height must not depend
    // on the row.
    list->setFixedHeight(rows->sizeHint({}, {}).height() + 8);
    list->setStyleSheet(u"QListView { background: transparent; }"_s);
    return list;
}

// The poster drawn as the rows draw their pictures (the placeholder while there is none).
QPixmap posterOf(const QImage& image, int side)
{
    // Filled before painting because a new pixmap's content is undefined.
    QPixmap out(side, side);
    out.fill(Qt::transparent);
    QPainter p(&out);
    ThumbnailStore::paint(&p, out.rect(), image);
    return out;
}

} // namespace

VideoDetailView::VideoDetailView(QWidget* parent)
    : QWidget(parent), m_pictures(new ThumbnailStore(this))
{
    setStyleSheet(u"QLabel, QPushButton { color: %1; }"_s.arg(Theme::css(Theme::text())));
    // The models must exist before the pages are built, since the lists are attached to them
    // there. Both share one thumbnail store.
    m_episodes = new MenuStripModel(m_pictures, this);
    m_related = new MenuStripModel(m_pictures, this);
    for (MenuStripModel* m : {m_episodes, m_related})
        m->setWidthRule(MenuStripModel::WidthRule::AppendWhenMissing);
    m_comments = new TextRowsModel(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    auto* detailPage = new QWidget;
    auto* commentPage = new QWidget;
    buildDetailPage(detailPage);
    buildCommentPage(commentPage);
    // The order fixes the page numbers setCurrentState() uses: 0 for the detail, 1 for the
    // comments. The stack also becomes the owner of both pages, which were made without a parent.
    m_pages->addWidget(detailPage);
    m_pages->addWidget(commentPage);
    column->addWidget(m_pages, 1);
    reminder = new ReminderView(this);
    reminder->notice(QString(), ReminderView::INDETERMINATE);
    column->addWidget(reminder);

    // Each callback stays registered only as long as its notifier object lives, hence the members.
    // They are added after the pages are built because they use the pages' widgets.
    m_productNotifier = product.addNotifier([this] { showProduct(); });
    m_commentsNotifier =
        ProductServices::getInstance()->commentList.addNotifier([this] { showComments(); });
    m_episodeFrameNotifier =
        viewEpisodeFrame.addNotifier([this] { episodeFrame->setVisible(viewEpisodeFrame); });
    m_relatedFrameNotifier =
        viewRelatedFrame.addNotifier([this] { relatedFrame->setVisible(viewRelatedFrame); });
    // Adding a notifier does not run it, so the first fill is done by hand: the empty text for no
    // item, and whatever comments the shared service already holds.
    showProduct();
    showComments();
}

VideoDetailView::~VideoDetailView() = default;

void VideoDetailView::buildDetailPage(QWidget* page)
{
    auto* scroller = new QScrollArea(page);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setStyleSheet(
        u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s +
        Theme::thinScrollBarCss());
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(12);

    // Kept as a QBoxLayout member because arrange() turns its direction. The direction and the
    // poster size set here must agree with the initial m_wide and m_posterSide, as arrange() acts
    // only on a difference.
    m_top = new QBoxLayout(QBoxLayout::LeftToRight);
    QBoxLayout* top = m_top;
    poster = new QLabel(body);
    poster->setFixedSize(m_posterSide, m_posterSide);
    poster->setAlignment(Qt::AlignCenter);
    poster->setObjectName(u"poster"_s);
    // The loading mark while the poster downloads, the placeholder when it cannot be shown.
    new CustomImageSkin(poster);
    top->addWidget(poster, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    titleLabel = plainLabel(body, Theme::FONT_TITLE, true);
    descriptionLabel = plainLabel(body, Theme::FONT_SMALL);
    countLabel = plainLabel(body, Theme::FONT_SMALL, true);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    texts->addWidget(countLabel);
    m_actions = new QGridLayout;
    btnLike = DialogParts::button(u"like"_s, body);
    btnComment = DialogParts::button(u"comments"_s, body);
    btnFacebook = DialogParts::button(QString(), body);
    btnFacebook->setText(u"Facebook"_s);
    btnTwitter = DialogParts::button(QString(), body);
    btnTwitter->setText(u"Twitter"_s);
    // Two by two, beside the texts or under them.
    int place = 0;
    for (QPushButton* b : {btnLike, btnComment, btnFacebook, btnTwitter}) {
        b->setFont(Theme::font(Theme::FONT_SMALL, true));
        b->setMinimumSize(180, 52);
        // Places 0 to 3 give the cells (0,0), (0,1), (1,0) and (1,1): like and comments above, the
        // two sharing buttons below.
        m_actions->addWidget(b, place / 2, place % 2);
        ++place;
    }
    texts->addStretch(1);
    top->addLayout(texts, 1);
    top->addLayout(m_actions);
    column->addLayout(top);

    // The strips' delegates report a row and whether picture-in-picture was asked for; these
    // callbacks pick the matching public method.
    ItemEpisodeRenderer::Play episode = [this](int i, bool pip) {
        pip ? playEpisodePip(i) : playEpisode(i);
    };
    ItemEpisodeRenderer::Play related = [this](int i, bool pip) {
        pip ? playRelatedPip(i) : playRelated(i);
    };
    episodeFrame = new QWidget(body);
    auto* episodes = new QVBoxLayout(episodeFrame);
    episodes->setContentsMargins(0, 0, 0, 0);
    episodes->addWidget(plainLabel(episodeFrame, Theme::FONT_BODY, true));
    // Item 0 is the label added on the line before, so the cast holds as long as nothing is
    // inserted ahead of it.
    static_cast<QLabel*>(episodes->itemAt(0)->widget())->setText(DialogParts::tr(u"episodes"_s));
    // The pane is the delegate's parent, as a view does not take ownership of its delegate.
    episodeList = strip(episodeFrame, m_episodes, new ItemEpisodeRenderer(episode, this));
    episodeList->setObjectName(u"episodeList"_s);
    episodes->addWidget(episodeList);
    column->addWidget(episodeFrame);

    relatedFrame = new QWidget(body);
    auto* relatedColumn = new QVBoxLayout(relatedFrame);
    relatedColumn->setContentsMargins(0, 0, 0, 0);
    QLabel* relatedTitle = plainLabel(relatedFrame, Theme::FONT_BODY, true);
    relatedTitle->setText(DialogParts::tr(u"related"_s));
    relatedColumn->addWidget(relatedTitle);
    relatedList = strip(relatedFrame, m_related, new ItemEpisodeRenderer(related, this));
    relatedList->setObjectName(u"relatedList"_s);
    relatedColumn->addWidget(relatedList);
    column->addWidget(relatedFrame);
    column->addStretch(1);
    // The body is handed over with its layout already set, and the scroll area owns it from here
    // on.
    scroller->setWidget(body);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(scroller);

    connect(btnLike, &QPushButton::clicked, this, &VideoDetailView::submitLike);
    connect(btnComment, &QPushButton::clicked, this, &VideoDetailView::showCommentList);
    connect(btnFacebook, &QPushButton::clicked, this, &VideoDetailView::fbShare);
    connect(btnTwitter, &QPushButton::clicked, this, &VideoDetailView::twitterShare);
}

// Wide: the poster, the texts and the actions side by side, the poster no taller than the
// page (a pane above a strip is short). Narrow (a pane beside a grid): one above the other.
void VideoDetailView::arrange()
{
    const bool wide = width() >= WIDE_WIDTH;
    // In the wide form the side is the page height less 24, held between 120 and 200: a page 180
    // high gives 156, one 100 high gives 120, one 400 high gives 200. The narrow form uses 200
    // throughout.
    const int side = wide ? qBound(MIN_POSTER, m_pages->height() - 24, 200) : 200;
    if (wide != m_wide) {
        m_wide = wide;
        m_top->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_top->setAlignment(m_actions, wide ? Qt::AlignTop : Qt::AlignLeft);
    }
    // The pixmap is drawn for one exact size, so a new side needs a new drawing. It is made from
    // the kept image, without another download.
    if (side != m_posterSide) {
        m_posterSide = side;
        poster->setFixedSize(side, side);
        poster->setPixmap(posterOf(m_posterImage, side));
    }
}

void VideoDetailView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Over the page the notice is in no layout, so each resize must put it back along the bottom
    // edge at the full new width.
    if (m_noticeOver) {
        const int h = reminder->heightForWidth(width());
        reminder->setGeometry(0, height() - h, width(), h);
    }
    arrange();
}

void VideoDetailView::setNoticeOverPage(bool over)
{
    if (over == m_noticeOver)
        return;
    m_noticeOver = over;
    // The cast relies on the constructor having given the pane a QVBoxLayout.
    auto* column = static_cast<QBoxLayout*>(layout());
    if (over) {
        // Leaving the layout does not change the parent, so the notice stays a child of the pane
        // and is placed by hand.
        column->removeWidget(reminder);
        // Lets clicks through to the part of the page the notice covers; the other branch takes
        // this back.
        reminder->setAttribute(Qt::WA_TransparentForMouseEvents);
        reminder->raise();
        const int h = reminder->heightForWidth(width());
        reminder->setGeometry(0, height() - h, width(), h);
    } else {
        reminder->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // Appended after the pages, which is the place the constructor gave it.
        column->addWidget(reminder);
    }
}

void VideoDetailView::buildCommentPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    btnBack = DialogParts::button(u"back"_s, page);
    column->addWidget(btnBack, 0, Qt::AlignLeft);
    commentList = new QListView(page);
    commentList->setObjectName(u"commentList"_s);
    commentList->setModel(m_comments);
    // Owned by the list through the parent argument.
    commentList->setItemDelegate(new ItemCommentRenderer(commentList));
    commentList->setFrameShape(QFrame::NoFrame);
    commentList->setSelectionMode(QAbstractItemView::NoSelection);
    commentList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lays the rows out again when the list is resized, instead of keeping the positions of the
    // first layout.
    commentList->setResizeMode(QListView::Adjust);
    commentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commentList->setStyleSheet(u"QListView { background: transparent; }"_s + Theme::thinScrollBarCss());
    column->addWidget(commentList, 1);
    auto* box = new QHBoxLayout;
    commentText = new TextBox(page);
    commentText->setPrompt(DialogParts::tr(u"writecomment"_s));
    btnSend = DialogParts::button(u"submit"_s, page);
    box->addWidget(commentText, 1);
    box->addWidget(btnSend);
    column->addLayout(box);

    connect(btnBack, &QPushButton::clicked, this, &VideoDetailView::onBackButton);
    // The text is passed on unchecked; addComment() itself turns away blank text and users who are
    // not signed in.
    connect(btnSend, &QPushButton::clicked, this, [this] { addComment(commentText->text()); });
    commentText->setObjectName(u"commentText"_s);
    // The filter goes on the inner line edit, because that is the widget that receives the mouse
    // press, not the box around it.
    commentText->textInput()->installEventFilter(this);
    // Off devices the field's own Enter submits, as the keyboard's enter key does on devices.
    KeyboardTarget::onEnter(commentText, this, [this](const QString& text) {
        // Text of spaces alone passes this check and is stopped in addComment().
        if (!MainController::isVirtualKeyboard && !text.isEmpty())
            addComment(text);
    });
}

bool VideoDetailView::eventFilter(QObject* watched, QEvent* event)
{
    // A press in the field starts writeComment(). The event is not consumed, so the line edit
    // still handles the press as usual.
    if (watched == commentText->textInput() && event->type() == QEvent::MouseButtonPress)
        writeComment();
    return QWidget::eventFilter(watched, event);
}

void VideoDetailView::setCurrentState(const QString& state)
{
    // Any name other than "commentState" leads to the detail page, so m_state holds only one of
    // the two known names.
    m_state = state == commentState ? commentState : detailState;
    m_pages->setCurrentIndex(m_state == commentState ? 1 : 0);
}

void VideoDetailView::getProductDetail(const FieldMap& params)
{
    // Only the page and the notice change at once. product keeps its value until the answer
    // arrives, so the earlier item stays visible while waiting and after a failure.
    setCurrentState(detailState);
    m_commentRequest.drop(); // the comments of the item shown before
    reminder->notice(DialogParts::tr(u"pleasewait"_s), ReminderView::INDETERMINATE);
    // Only the answer to this request fills the pane; an earlier one still on its way is dropped.
    m_detail
        .start<ProductServices>(
            ProductServices::PRODUCT_LIST_COMPLETED,
            [this](ProductServices& s, const Event&) {
                reminder->notice(QString(), ReminderView::INDETERMINATE);
                // This assignment redraws the pane through the product notifier.
                product = s.product.value();
            },
            [this] {
                reminder->notice(DialogParts::tr(u"httprequesterror"_s),
                                 ReminderView::TIMEOUT_DEFAULT);
            })
        ->getProductDetail(params);
}

void VideoDetailView::clearProduct()
{
    showItem(nullptr);
}

void VideoDetailView::showItem(const ProductPtr& item)
{
    setCurrentState(detailState);
    // Both requests are dropped before the item is set, so a late answer can neither replace it
    // nor open the comment page over it.
    m_detail.drop();
    m_commentRequest.drop();
    reminder->notice(QString(), ReminderView::INDETERMINATE);
    product = item;
}

// Fills the detail page from product and copes with null: the title becomes the empty text, the
// buttons are disabled, and both strips and the poster are cleared.
void VideoDetailView::showProduct()
{
    const ProductPtr p = product.value();
    titleLabel->setText(p ? p->title.value().toString() : DialogParts::tr(u"detailempty"_s));
    descriptionLabel->setText(p ? p->description.value().toString() : QString());
    for (QPushButton* b : {btnLike, btnComment, btnFacebook, btnTwitter})
        b->setEnabled(bool(p));
    showCounts();
    // An item without an episode list is shown like one with an empty list; the related items
    // below work the same way.
    m_episodes->setProducts(p ? p->episodeList.value().value_or(RecordList<Product>())
                              : RecordList<Product>());
    m_related->setProducts(p ? p->relatedList.value().value_or(RecordList<Product>())
                             : RecordList<Product>());
    showPoster();
}

void VideoDetailView::showPoster()
{
    const ProductPtr p = product.value();
    // The old picture goes first, so the new item is never shown with the previous poster while
    // its own is loading.
    m_posterImage = QImage();
    poster->setPixmap(posterOf(m_posterImage, m_posterSide));
    // The skin was created as a child of the poster in buildDetailPage() and is not stored, so it
    // is looked up here.
    CustomImageSkin* skin = poster->findChild<CustomImageSkin*>();
    const QString picture =
        p ? MenuStripModel::widthUrl(p->thumbnail.value(), MenuStripModel::WidthRule::AppendWhenMissing)
          : QString();
    if (picture.isEmpty()) {
        // An item without a picture is "invalid"; no item at all is "uninitialized".
        skin->setState(p ? u"invalid"_s : u"uninitialized"_s);
        return;
    }
    // Set before the request, as the callbacks below move the state on and must have the last
    // word.
    skin->setState(u"loading"_s);
    ImageUtil::setImageFromUrl({poster,
                                [this, skin](const ImageSource& s) {
                                    if (s.isEmpty())
                                        return; // no placeholder of its own: still loading
                                    // Kept at its own size so that arrange() can draw it again for
                                    // another side.
                                    m_posterImage = s.toImage();
                                    poster->setPixmap(posterOf(m_posterImage, m_posterSide));
                                    // Data may arrive that does not decode to an image; the result
                                    // is then null and counts as invalid.
                                    skin->setState(m_posterImage.isNull() ? u"invalid"_s : u"ready"_s);
                                },
                                [skin] { skin->setState(u"invalid"_s); }},
                               picture);
}

void VideoDetailView::showCounts()
{
    const ProductPtr p = product.value();
    // With 3 likes and 5 comments the line reads as a heart and 3, then the translated word for
    // comments and 5. Without an item it is empty.
    countLabel->setText(p ? u"\u2665 %1    %2 %3"_s.arg(p->countlike.value())
                                .arg(DialogParts::tr(u"comments"_s))
                                .arg(p->countcomment.value())
                          : QString());
}

void VideoDetailView::showComments()
{
    QList<TextRowsModel::Row> rows;
    // The order of the texts sets the model's roles: the name is the display text, the date
    // SecondRole, the comment ThirdRole.
    for (const CommentPtr& c : ProductServices::getInstance()->commentList.value())
        if (c)
            rows.append({{c->display_name.value(), c->created.value(), c->comment_text.value()}});
    m_comments->setRows(rows);
}

void VideoDetailView::playEpisode(int index)
{
    // The -1 fills the related index, which play() does not read for episodes.
    play(product.value(), -1, index, false, false);
}

void VideoDetailView::playEpisodePip(int index)
{
    play(product.value(), -1, index, true, false);
}

void VideoDetailView::playRelated(int index)
{
    // A related item starts at play-list index 0, and the given index picks the item instead.
    play(product.value(), index, 0, false, true);
}

void VideoDetailView::playRelatedPip(int index)
{
    play(product.value(), index, 0, true, true);
}

// Episodes play the shown item itself at the episode's play-list index; a related item plays
// as an on-demand item of its own.
void VideoDetailView::play(const ProductPtr& item, int relatedIndex, int playListIdx, bool pip,
                           bool related)
{
    MainView* view = MainView::existing();
    MainController* c = view ? view->controller() : nullptr;
    if (!item || !c)
        return;
    // The player wants a channel and a programme, which a catalogue item does not have, so both
    // are built here from JSON, the channel with the id "-1" and the on-demand type.
    QJsonObject channel{{u"channel_id"_s, u"-1"_s},
                        {u"channel_type_id"_s, ChannelServices::CHANNEL_VOD_TYPE_ID}};
    QJsonObject program;
    if (related) {
        const ProductPtr r =
            item->relatedList.value().value_or(RecordList<Product>()).value(relatedIndex);
        // No related item at that place means nothing is played.
        if (!r)
            return;
        program = {{u"program_id"_s, r->content_related_id.value().toString()},
                   {u"program_name"_s, r->title.value().toString()}};
        // NaN stands for a missing price. It is left out, since JSON has no number for it.
        if (!qIsNaN(r->price.value()))
            program.insert(u"price"_s, r->price.value());
    } else {
        // For an episode the channel carries the item's title as well; for a related item only the
        // programme is named.
        channel.insert(u"alias"_s, item->title.value().toString());
        channel.insert(u"channel_name"_s, item->title.value().toString());
        program = {{u"program_id"_s, item->content_id.value().toString()},
                   {u"program_name"_s, item->title.value().toString()}};
    }
    auto ch = std::make_shared<Channel>(channel);
    auto pr = std::make_shared<Program>(program);
    if (pip)
        c->playPip(ch, pr, playListIdx, 0);
    else
        c->play(ch, pr, playListIdx, 0);
}
