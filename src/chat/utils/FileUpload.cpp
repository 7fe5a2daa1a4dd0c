#include "chat/utils/FileUpload.h"

#include <QNetworkReply>

namespace chat {

void FileUpload::abort()
{
    if (m_reply)
        m_reply->abort();
}

} // namespace chat
