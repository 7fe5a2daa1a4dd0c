// An rtmp file that reaches into the client.
#include "client/core/MainView.h"
