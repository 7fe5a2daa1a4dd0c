/*
 * Asks Linux for immediate ACKs; the kernel may leave that mode again, so one call does not last.
 */
#include "rtmp/RtmpSession.h"

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

void RtmpSession::quickAck()
{
#ifdef Q_OS_LINUX
    const int fd = int(socket->socketDescriptor());
    if (fd >= 0) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    }
#endif
}
