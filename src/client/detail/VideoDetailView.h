#pragma once

#include "foundation/model/Product.h"
#include "foundation/services/OwnRequest.h"
#include "foundation/util/HttpUtil.h"

#include <QImage>
#include <QProperty>
#include <QPropertyNotifier>
#include <QWidget>

class ItemEpisodeRenderer;
class QBoxLayout;
class QGridLayout;
class MenuStripModel;
class ProductServices;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class ReminderView;
class TextBox;
class TextRowsModel;
class ThumbnailStore;

// The detail of one catalogue item: its texts and counts, like, comments, sharing, its
// episodes and its related items, each playable in the main or the picture-in-picture player.
class VideoDetailView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString detailState = QStringLiteral("detailState");
    static inline const QString commentState = QStringLiteral("commentState");

    explicit VideoDetailView(QWidget* parent = nullptr);
    ~VideoDetailView() override;

    // "detailState" or "commentState"; the empty name is the first.
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);

    // The item shown; replaced by each answer to the latest detail request.
    QProperty<ProductPtr> product;
    QProperty<bool> viewEpisodeFrame{true};
    QProperty<bool> viewRelatedFrame{true};

    // Loads the item the fields name ("product_id").
    void getProductDetail(const FieldMap& params);
    // Shows no item, dropping a detail answer still on its way.
    void clearProduct();
    // Shows the item as its holder has it (a list's entry), in "detailState", dropping a
    // detail answer still on its way.
    void showItem(const ProductPtr& item);

    // Plays the shown item at that play-list index, or the related item at that place.
    void playEpisode(int index);
    void playEpisodePip(int index);
    void playRelated(int index);
    void playRelatedPip(int index);

    // Likes, comments and sharing (VideoDetailViewSocial.cpp).
    void submitLike();
    void showCommentList();
    void writeComment();
    void addComment(const QString& message);
    void fbShare();
    void twitterShare();
    void onBackButton();

    ReminderView* reminder;
    TextBox* commentText;
    QWidget* relatedFrame;
    QWidget* episodeFrame;
    QListView* episodeList;
    QListView* relatedList;
    QListView* commentList;
    QPushButton* btnLike;
    QPushButton* btnComment;
    QPushButton* btnFacebook;
    QPushButton* btnTwitter;
    QPushButton* btnSend;
    QPushButton* btnBack;
    QLabel* titleLabel;
    QLabel* descriptionLabel;
    QLabel* countLabel;
    QLabel* poster;

    // The notice line over the bottom of the page instead of under it, for a holder that
    // has little height to give.
    void setNoticeOverPage(bool over);

    // From this width on the poster sits beside the texts.
    static constexpr int WIDE_WIDTH = 760;
    static constexpr int MIN_POSTER = 120;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void showPoster();
    void buildDetailPage(QWidget* page);
    void buildCommentPage(QWidget* page);
    void showProduct();
    void showCounts();
    void showComments();
    void play(const ProductPtr& item, int relatedIndex, int playListIdx, bool pip, bool related);
    bool signedIn() const;
    // A post that is not dropped by the next one: every like and comment counts.
    ProductServices* postOnce(const QString& completion,
                              std::function<void(const QJsonValue&)> onAnswer);

    QStackedWidget* m_pages;
    QBoxLayout* m_top;
    QGridLayout* m_actions;
    bool m_wide = true;
    bool m_noticeOver = false;
    int m_posterSide = 200;
    QImage m_posterImage;
    QString m_state = detailState;
    ThumbnailStore* m_pictures;
    MenuStripModel* m_episodes;
    MenuStripModel* m_related;
    TextRowsModel* m_comments;
    OwnRequest m_detail{this};
    OwnRequest m_commentRequest{this};
    OwnRequest m_twitter{this};
    QPropertyNotifier m_productNotifier;
    QPropertyNotifier m_commentsNotifier;
    QPropertyNotifier m_episodeFrameNotifier;
    QPropertyNotifier m_relatedFrameNotifier;
    quint64 m_posterRequest = 0;
};
