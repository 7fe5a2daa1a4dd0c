#include "client/media/StreamItem.h"

void StreamItem::getStream()
{
    bufferTime = 1;
    adsList.clear();
    dispatchEvent(Event(getStreamProcessing));
}
