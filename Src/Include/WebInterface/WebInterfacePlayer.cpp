#include "Include/WebInterface/Handlers.h"

#include "Brenmar/Player.h"
#include "HostServices/HostEvents.h"
#include "HostServices/SiblingModules.h"
#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/CurrentVideo.h"
#include "Include/WebInterface/LaunchCommandInfo.h"
#include "Kellart/MainPlayerView.h"

namespace webinterface
{
namespace
{

constexpr int64_t kMillisecondsPerSecond = 1000;

CComBSTR GetCurrentPid(IMediaControl& control)
{
    CComBSTR pid;
    control.GetCurrentPid(pid.Put());
    return pid;
}

void DescribeOnDemandVideo(JsonPropertyBag& bag)
{
    const CStringW cid = business::Px_GetIDFromIAllVideoInfo(L"cid");
    const CStringW vid = business::Px_GetIDFromIAllVideoInfo(L"vid");
    bag.m_mapWString["cid"] = cid;
    bag.m_mapWString["vid"] = vid == cid ? CStringW() : vid;

    const VideoInfoPtrWrapper video = GetCurrentVideoInfo();
    bag.m_mapInt["long"] = video ? static_cast<int>(video->GetPlayLengthMs() / kMillisecondsPerSecond) : 0;
    bag.m_mapWString["def"] = GetCurrentVideoExtraString();

    if (IMediaControl* const control = GetMediaControl(); control && IsCurrentVideo(GetCurrentPid(*control)))
        bag.m_mapWString["pid"] = GetCurrentPid(*control);
}

void DescribeLiveStream(JsonPropertyBag& bag)
{
    bag.m_mapWString["pid"] = business::Px_GetIDFromIAllVideoInfo(L"pid");
    bag.m_mapWString["sid"] = business::Px_GetIDFromIAllVideoInfo(L"sid");
}

// This asks a new media control, not the one that GetMediaControl keeps.
CComBSTR GetLaunchCommand()
{
    const CComPtr<IMediaControl> control =
        business::Views_EnablePemloxPlayerWindow(nullptr)
            ? CreateComObjectFromDll<IMediaControl>(kMainPlayerViewModule, CLSID_MainPlayerView)
            : CreateComObjectFromDll<IMediaControl>(kMediaControlModule, CLSID_MediaControl);
    CComBSTR command;
    if (control)
        control->GetLaunchCommand(command.Put());
    return command;
}

}  // namespace

CComBSTR getPlayingVideoInfo(const CComBSTR& /*params*/)
{
    const VideoInfoPtrWrapper video = GetCurrentVideoInfo();
    if (!video)
        return PlainAnswer();

    JsonPropertyBag bag;
    const int kind = video->GetKind();
    if (kind == kVideoKindOnDemand)
        DescribeOnDemandVideo(bag);
    else if (kind == kVideoKindLive)
        DescribeLiveStream(bag);
    return bag.ToJsonBSTR();
}

CComBSTR getCurrentCid(const CComBSTR& /*params*/)
{
    return GetCurrentVideoCid();
}

CComBSTR getCurrentVid(const CComBSTR& /*params*/)
{
    return GetCurrentVideoVid();
}

CComBSTR getCurrentTitle(const CComBSTR& /*params*/)
{
    return GetCurrentVideoTitle();
}

CComBSTR getTraceInfo(const CComBSTR& /*params*/)
{
    const CComBSTR command = GetLaunchCommand();
    if (command.IsEmpty())
        return PlainAnswer();

    CLaunchCommandInfo launch;
    launch.Parse(command.Get(), 1);

    JsonPropertyBag bag;
    bag.m_mapWString["trace_id"] = launch.traceId;
    bag.m_mapWString["scene_id"] = launch.sceneId;
    CComBSTR answer = bag.ToJsonBSTR();
    LOG_ANSWER(answer);
    return answer;
}

CComBSTR MainPlayerReplay(const CComBSTR& /*params*/)
{
    pemloxEvent::NotifyObservers(L"MainPlayerReplay", L"");
    return L"";
}

}  // namespace webinterface
