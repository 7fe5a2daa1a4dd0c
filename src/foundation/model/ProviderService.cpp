#include "foundation/model/ProviderService.h"

Text* ProviderService::field(QStringView name)
{
    if (name == u"provider_id")
        return &provider_id;
    if (name == u"provider_name")
        return &provider_name;
    if (name == u"provider_sortname")
        return &provider_sortname;
    if (name == u"sortnumber")
        return &sortnumber;
    if (name == u"text_format")
        return &text_format;
    return nullptr;
}
