#pragma once

#include "foundation/model/Menu.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class BusyIndicator;
class ItemMenuFullscreenVodRenderer;
class MenuPager;
class MenuStripModel;
class QLabel;
class QListView;
class QScrollArea;
class ThumbnailStore;

// One row of the full-screen menu page: a poster, a title and a description over a strip
// of the row menu's products, which it pages itself. The page recycles rows: a row given
// another record keeps its throttle and request state.
class ItemMenuFullscreenRenderer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int thumbnailWidth MEMBER thumbnailWidth)
    Q_PROPERTY(int thumbnailHeight MEMBER thumbnailHeight)
public:
    static constexpr int ROW_HEIGHT = 390;
    static constexpr int POSTER_WIDTH = 220;

    ItemMenuFullscreenRenderer(ThumbnailStore* pictures, QWidget* parent = nullptr);

    int thumbnailWidth = 150;
    int thumbnailHeight = 200;

    const MenuEntry& data() const { return m_data; }
    void setData(const MenuEntry& record);
    MenuPtr menu() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QString title() const { return m_title; }
    QString description() const { return m_description; }
    // The poster's address ("" for the placeholder).
    QString posterUrl() const { return m_posterUrl; }
    static QString posterAddress(const QString& thumbnail);

    // Asks for the strip's next page (see MenuPager for the guards).
    void loadMoreContent();
    // Pages when the strip does not fill its group.
    void checkStripFilled();

    QListView* productList() const { return m_strip; }
    MenuStripModel* stripModel() const { return m_model; }
    MenuPager* pager() const { return m_pager; }
    BusyIndicator* progressIndicator() const { return m_progress; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updatePoster();
    void setProgress(bool shown);

    MenuEntry m_data;
    QString m_title;
    QString m_description;
    QString m_posterUrl;
    QImage m_poster;
    QPointer<QObject> m_posterOwner;
    bool m_selected = false;
    QLabel* m_titleLabel;
    QLabel* m_descLabel;
    QScrollArea* m_scrollerDesc;
    QWidget* m_productListGroup;
    QListView* m_strip;
    MenuStripModel* m_model;
    ItemMenuFullscreenVodRenderer* m_tiles;
    BusyIndicator* m_progress;
    MenuPager* m_pager;
};
