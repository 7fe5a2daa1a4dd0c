/*
 * Declares the playable item as a set of bindable properties, so a view can follow each field on
 * its own. An item comes from JSON through the constructor and goes back through toStored, and
 * copying chains the two. Items are otherwise shared through ContentPtr.
 */
#pragma once

#include "foundation/model/ContentRelated.h"
#include "foundation/model/CrewCategory.h"
#include "foundation/model/Genre.h"
#include "foundation/model/Photo.h"
#include "foundation/model/RecordList.h"
#include "foundation/model/Res.h"
#include "foundation/model/Text.h"
#include "foundation/model/Trailer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProperty>
#include <QtNumeric>
#include <memory>

// One playable item with its renditions and what hangs from it.
class Content
{
public:
    // Values of privacy.
    static constexpr int PRIVACY_OPEN = 0;
    static constexpr int PRIVACY_SIGN_IN = 1;
    static constexpr int PRIVACY_PURCHASE = 2;

    Content() = default;
    explicit Content(const QJsonValue& value);
    // A copy made through the stored copy, as the construction rule copies records.
    explicit Content(const Content& other) : Content(QJsonValue(other.toStored())) {}
    // With assignment deleted and the copy constructor explicit, an item cannot be passed by value
    // by accident: share a ContentPtr or write the copy out.
    Content& operator=(const Content&) = delete;

    QJsonObject toStored() const;

    QProperty<Text> parent_category_id;
    QProperty<Text> channel_category_id;
    QProperty<Text> content_type;
    QProperty<Text> channel_id;
    QProperty<Text> content_id;
    QProperty<Text> title;
    QProperty<int> video_duration{};
    QProperty<OptionalList<Res>> resList;
    QProperty<OptionalList<Res>> resListTemp;
    QProperty<Text> thumbnail;
    QProperty<int> order_number{};
    QProperty<Text> description;
    QProperty<Text> prod_year;
    QProperty<int> like{};
    QProperty<int> unlike{};
    QProperty<int> comment{};
    QProperty<Text> product_code;
    // NaN means no price has been set, which keeps it apart from a price of 0. Test it with
    // qIsNaN, since NaN never equals itself.
    QProperty<double> price{qQNaN()};
    QProperty<int> auth{};
    QProperty<Text> message;
    QProperty<Text> message_url;
    QProperty<int> message_status{};
    QProperty<OptionalList<CrewCategory>> crewCategoryList;
    QProperty<OptionalList<Genre>> genreList;
    QProperty<OptionalList<Photo>> photoList;
    QProperty<OptionalList<ContentRelated>> relatedList;
    // Null in a default-constructed item, so check it before use.
    QProperty<std::shared_ptr<Trailer>> trailer;
    // Starts at 0, which is PRIVACY_OPEN, so an item whose privacy was never set counts as open.
    QProperty<int> privacy{};
};

using ContentPtr = std::shared_ptr<Content>;
