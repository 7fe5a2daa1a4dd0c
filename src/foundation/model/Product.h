#pragma once

#include "foundation/model/RecordList.h"
#include "foundation/model/Text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <QtNumeric>
#include <memory>

// A catalogue item as listed in menus, product lists, favourites, episode and related lists.
class Product
{
public:
    Product() = default;
    explicit Product(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Product(const Product& other) : Product(QJsonValue(other.toStored())) {}
    Product& operator=(const Product&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> product_id;
    QProperty<Text> content_id;
    QProperty<Text> content_type;
    QProperty<Text> content_related_id;
    QProperty<Text> content_episode_id;
    QProperty<Text> title;
    QProperty<Text> thumbnail;
    QProperty<Text> product_type;
    QProperty<double> video_duration{qQNaN()};
    QProperty<Text> description;
    QProperty<int> countlike{};
    QProperty<int> countviewer{};
    QProperty<int> countepisode{};
    QProperty<int> countcomment{};
    QProperty<double> price{qQNaN()};
    QProperty<int> channel_type_id{};
    QProperty<int> status{};
    QProperty<int> shareable{};
    QProperty<Text> menu_id;
    QProperty<Text> parent_menu_id;
    QProperty<Text> menu_type;
    QProperty<Text> link;
    QProperty<Text> addparam;
    QProperty<OptionalList<Product>> episodeList;
    QProperty<OptionalList<Product>> relatedList;
};

using ProductPtr = std::shared_ptr<Product>;
