#include "Kellart/MainPlayerView.h"

#include "host/Front/ComServer.h"
#include "host/Front/MediaControl.h"

namespace
{
class CMainPlayerView : public IMainPlayerView, public CMediaControl
{
public:
    COM_MAP(IMainPlayerView, IMediaControl);
};
}  // namespace

std::vector<host::ServedClass> host::ServedClasses()
{
    return {Serve<CMainPlayerView>(CLSID_MainPlayerView)};
}
