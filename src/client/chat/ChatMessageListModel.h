#pragma once

#include "chat/models/ChatMessageItem.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

namespace chat {

// The rows of a conversation, oldest first. The whole history is held, but the list shows
// its newest rows and earlier ones a page at a time as the viewer scrolls up, and a stored
// body is read only when its row is first shown, so a long history opens at once.
class ChatMessageListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int ItemRole = Qt::UserRole + 1;
    // Rows shown at first, and added each time the top is reached.
    static constexpr int PAGE = 200;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setItems(const QList<ChatMessageItem>& items);
    // Items whose bodies are still the stored XML texts (bodies[i] for items[i]).
    void setStoredItems(QList<ChatMessageItem> items, QStringList bodies);
    void append(const ChatMessageItem& item);
    // Every item of the conversation, shown or not, with its body read.
    const QList<ChatMessageItem>& items() const;

    // The whole conversation's length, shown or not.
    int historySize() const { return int(m_items.size()); }
    // Earlier rows not yet in the list.
    bool hasOlder() const { return m_first > 0; }
    // Adds the page of rows before the first shown one; the number added.
    int showOlder();

    // A row's height as last measured for a width (0 when not measured at that width), so a
    // list that lays its rows out again does not measure each one again.
    int cachedHeight(int row, int width) const;
    void cacheHeight(int row, int width, int height) const;

    // Whether the conversation is a group's (other members' rows show their names).
    bool isGroupChat = false;

private:
    const ChatMessageItem& itemAt(int i) const;

    mutable QList<ChatMessageItem> m_items;
    mutable QStringList m_bodies;
    struct Measure
    {
        int width = 0, height = 0;
    };
    mutable QList<Measure> m_heights;
    int m_first = 0;
};

} // namespace chat
