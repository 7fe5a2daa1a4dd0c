#pragma once

#include "foundation/model/Product.h"
#include "client/views/PopUpContainer.h"

#include <QTimer>

// The related-content pop-up: it keeps the first two items and, 10 s after opening, plays
// the first one unless the countdown was stopped.
class PopupRelatedContent : public PopUpContainer
{
    Q_OBJECT
public:
    static constexpr int COUNTDOWN_MS = 10000;

    explicit PopupRelatedContent(QWidget* parent = nullptr);

    const RecordList<Product>& relatedContents() const { return m_items; }
    void setRelatedContents(const RecordList<Product>& items);
    void stopTimerPlay() { m_countdown.stop(); }
    QTimer* countdown() { return &m_countdown; }

Q_SIGNALS:
    // The countdown ran out: the first item is to be played.
    void playRequested(ProductPtr product);

protected:
    void opening() override;
    void closing(bool commit) override;

private:
    RecordList<Product> m_items;
    QTimer m_countdown;
};
