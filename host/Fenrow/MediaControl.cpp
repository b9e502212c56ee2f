#include "host/Front/MediaControl.h"

#include "host/Front/ComServer.h"

std::vector<host::ServedClass> host::ServedClasses()
{
    return {Serve<CMediaControl>(CLSID_MediaControl)};
}
