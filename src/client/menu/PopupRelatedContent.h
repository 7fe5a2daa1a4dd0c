#pragma once

#include "foundation/model/Product.h"
#include "client/views/PopUpContainer.h"

#include <QTimer>

class ItemVodRelatedRenderer;
class MenuStripModel;
class QListView;
class QPushButton;
class ThumbnailStore;

// The related-content pop-up: it keeps the first two items and, 10 s after opening, plays
// the first one unless the countdown was stopped or the viewer chose.
class PopupRelatedContent : public PopUpContainer
{
    Q_OBJECT
public:
    static constexpr int COUNTDOWN_MS = 10000;
    static constexpr int MAX_DISPLAY_COUNT = 2;

    explicit PopupRelatedContent(QWidget* parent = nullptr);

    const RecordList<Product>& relatedContents() const { return m_items; }
    void setRelatedContents(const RecordList<Product>& items);
    // Starts the countdown unless one runs.
    void startTimerPlay();
    void stopTimerPlay() { m_countdown.stop(); }
    QTimer* countdown() { return &m_countdown; }

    // The rows' delegate.
    ItemVodRelatedRenderer* rows() const { return m_rows; }

    // Closes the pop-up, then plays the item in the main or the picture-in-picture player.
    void playRelated(const ProductPtr& product);
    void playRelatedPip(const ProductPtr& product);

    QListView* relatedList;
    QPushButton* btClose;

Q_SIGNALS:
    // The countdown ran out: the first item is to be played.
    void playRequested(ProductPtr product);

protected:
    void opening() override;
    void closing(bool commit) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    RecordList<Product> m_items;
    QTimer m_countdown;
    ThumbnailStore* m_pictures;
    MenuStripModel* m_model;
    ItemVodRelatedRenderer* m_rows;
    // The rows' picture size follows the pop-up's width.
    void sizeRows();
};
