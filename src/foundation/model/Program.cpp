#include "foundation/model/Program.h"

#include "foundation/model/RecordReader.h"
#include "foundation/model/RecordWriter.h"

using namespace Qt::StringLiterals;

Program::Program(const QJsonValue& value)
{
    RecordReader r(value);
    r.text(program_id, "program_id"_L1);
    r.text(program_name, "program_name"_L1);
    r.text(program_descr, "program_descr"_L1);
    r.text(program_category_id, "program_category_id"_L1);
    r.text(thumbnail, "thumbnail"_L1);
    r.real(countofvideos, "countofvideos"_L1);
    r.real(duration, "duration"_L1);
    r.text(category_name, "category_name"_L1);
    r.text(currency, "currency"_L1);
    r.real(price, "price"_L1);
    // The fallback follows the price; a price that is not a number is not above 0.
    r.text(payment_status, "payment_status"_L1, price.value() > 0 ? u"Pay"_s : u"Free"_s);
    r.text(video_url, "video_url"_L1);
}

QJsonObject Program::toStored() const
{
    return RecordWriter()
        .put("program_id"_L1, program_id)
        .put("program_name"_L1, program_name)
        .put("program_descr"_L1, program_descr)
        .put("program_category_id"_L1, program_category_id)
        .put("thumbnail"_L1, thumbnail)
        .put("countofvideos"_L1, countofvideos)
        .put("duration"_L1, duration)
        .put("category_name"_L1, category_name)
        .put("currency"_L1, currency)
        .put("price"_L1, price)
        .put("payment_status"_L1, payment_status)
        .put("video_url"_L1, video_url)
        .object();
}
