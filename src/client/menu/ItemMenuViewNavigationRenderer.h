#pragma once

#include "foundation/model/Menu.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class MenuSubView;
class MenuView;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// One entry of the menu tree: a node that opens in place over a nested list of its own, or
// a product that shows its action buttons while selected. It sends no request of its own.
class ItemMenuViewNavigationRenderer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HEADER_HEIGHT = 84;

    explicit ItemMenuViewNavigationRenderer(QWidget* parent = nullptr);

    const MenuEntry& data() const { return m_data; }
    void setData(const MenuEntry& entry);
    // The entry when it is a node.
    MenuPtr menu() const { return m_menu; }
    ProductPtr product() const;

    // "normal", "menuState", "channelState", "linkState", "radioState", "customState" or
    // "contentState".
    QString currentState() const { return m_state; }
    void setSelected(bool selected);

    // The picture address the row loads, empty when it shows the placeholder, null when it
    // shows none.
    QString thumbnailUrl() const { return m_thumbUrl; }
    bool thumbnailShown() const { return m_thumbShown; }
    // Whether the row was painted and asked for its picture, which has not come.
    bool pictureAwaited() const { return m_pictureAsked && m_picture.isNull(); }

    // Created the first time a state needs them.
    QPushButton* button(const QString& name) const;
    MenuSubView* subMenuView() const { return m_subMenu; }

    // The header tap and the picture tap, as a viewer's taps run them.
    void headerTapped();
    void thumbnailTapped();

    // The state a product of this channel type takes.
    static QString stateForType(int channelTypeId);
    // The picture address of a node entry and of a product entry.
    static QString nodeThumbnail(const Text& thumbnail, bool* shown);
    static QString productThumbnail(const Text& thumbnail);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MenuSubView* enclosingList() const;
    static MenuView* menuView();
    void enterState();
    void enterProductState();
    void applyFavourites();
    QPushButton* ensureButton(const QString& name, const QString& text);
    void ensureNested();
    void hideButtons();
    QRect thumbnailRect() const;

    MenuEntry m_data;
    MenuPtr m_menu;
    QString m_state = QStringLiteral("normal");
    QString m_thumbUrl;
    bool m_thumbShown = false;
    QImage m_picture;
    QPointer<QObject> m_imageOwner;
    bool m_pictureAsked = false;
    QWidget* m_buttonRow = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
    QVBoxLayout* m_layout;
    MenuSubView* m_subMenu = nullptr;
};
