#pragma once

#include "foundation/model/AbstractModel.h"
#include "foundation/model/Text.h"

#include <memory>

// A provider of the service; built empty and filled by autoFillValuesByObject.
class ProviderService : public AbstractModel
{
public:
    ProviderService() = default;

    Text provider_id{QString()};
    Text provider_name{QString()};
    Text provider_sortname{QString()};
    Text sortnumber{QString()};
    Text text_format{QString()};

protected:
    Text* field(QStringView name) override;
};

using ProviderServicePtr = std::shared_ptr<ProviderService>;
