#pragma once

#include <QFrame>

class QLabel;
class QSpacerItem;
class QVBoxLayout;

// The look of the root container's side panels: a raised surface with a title line.
class PanelFrame : public QFrame
{
    Q_OBJECT
public:
    explicit PanelFrame(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    QVBoxLayout* content() const { return m_content; }
    // The content takes all the height below the title (for lists and scrolling forms).
    void fillHeight();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QVBoxLayout* m_content;
    QSpacerItem* m_tail;
};
