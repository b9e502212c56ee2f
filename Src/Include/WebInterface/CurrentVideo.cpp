#include "Include/WebInterface/CurrentVideo.h"

#include "Brenmar/Player.h"
#include "com/ClassFactory.h"
#include "com/Handle.h"
#include "com/Lifetime.h"
#include "HostServices/SiblingModules.h"
#include "Kellart/MainPlayerView.h"
#include "PemloxBase/Paths.h"
#include "PemloxBase/PreloadDll.h"
#include "PemloxBase/Text.h"
#include "Solvane/DataManager.h"

namespace webinterface
{
namespace
{

struct PlayerStringFunctions
{
    AllocU8StringFunction* allocate = nullptr;
    FreeU8StringFunction* free = nullptr;
};

PlayerStringFunctions FindPlayerStringFunctions()
{
    HMODULE player = GetModuleHandleW(kPlayerHostModule);
    if (!player)
        player = PreloadDll::GetInstance().GetRelativeDllModuleHandle(kPlayerHostModule);
    return {GetExport<AllocU8StringFunction>(player, "AllocU8String"),
            GetExport<FreeU8StringFunction>(player, "FreeU8String")};
}

void FreePlayerU8String(char* text)
{
    static PlayerStringFunctions functions;
    if (!functions.free)
        functions = FindPlayerStringFunctions();
    if (functions.free)
        functions.free(text);
}

CComBSTR GetCurrentVideoText(char* (IVORVideoInfo::*getter)())
{
    const VideoInfoPtrWrapper video = GetCurrentVideoInfo();
    const UniqueResource<char*, FreePlayerU8String> text(video ? (*video.*getter)() : nullptr);
    return CComBSTR(base::Utf8ToWide(text ? text.get() : ""));
}

// The data manager stays loaded for good.
GetDetailInfoMgrFunction* FindGetDetailInfoMgr()
{
    static auto* const function = GetExport<GetDetailInfoMgrFunction>(
        LoadLibraryW((base::GetModuleFolder() + kDataManagerModule).c_str()), "GetDetailInfoMgr");
    return function;
}

// Only the first id that the item has is compared.
bool MatchIds(const DetailItemIds& ids, const CComBSTR& idA, const CComBSTR& idB)
{
    if (!ids.idA.empty())
        return IsSameText(ids.idA, idA);
    return !ids.idB.empty() && IsSameText(ids.idB, idB);
}

bool MatchDetailItemKind1(const DetailItem& item, const CComBSTR& idA, const CComBSTR& idB)
{
    return item.kind == kDetailItemKind1 && MatchIds(item.kind1, idA, idB);
}

bool MatchDetailItemKind3(const DetailItem& item, const CComBSTR& idA, const CComBSTR& idB)
{
    return item.kind == kDetailItemKind3 && MatchIds(item.kind3, idA, idB);
}

}  // namespace

VideoInfoPtrWrapper GetCurrentVideoInfo()
{
    if (!business::IsMainPlayerEnableZelPlayer())
        return nullptr;

    VideoInfoPtrWrapper video;
    if (const AllVideoInfoPtrWrapper all = business::GetCurrentIVORAllVideoInfo())
        all->GetVideoInfo(video.Put());
    return video;
}

CComBSTR GetCurrentVideoCid()
{
    return GetCurrentVideoText(&IVORVideoInfo::GetCid);
}

CComBSTR GetCurrentVideoVid()
{
    return GetCurrentVideoText(&IVORVideoInfo::GetVid);
}

CComBSTR GetCurrentVideoTitle()
{
    return GetCurrentVideoText(&IVORVideoInfo::GetTitle);
}

CComBSTR GetCurrentVideoExtraString()
{
    CComPtr<IVORDefinition> definition;
    if (const VideoInfoPtrWrapper video = GetCurrentVideoInfo())
        video->GetDefinition(definition.Put());
    if (!definition)
        return L"";

    CComBSTR name;
    definition->GetName(name.Put());
    return name;
}

IMediaControl* GetMediaControl()
{
    static CModuleStatic<IMediaControl> control;
    if (control)
        return control.Get();

    if (business::Views_EnablePemloxPlayerWindow(nullptr))
        control =
            CreateComObjectFromDll<IMainPlayerView>(kMainPlayerViewModule, CLSID_MainPlayerView).As<IMediaControl>();
    else
        control = CreateComObjectFromDll<IMediaControl>(kMediaControlModule, CLSID_MediaControl);
    return control.Get();
}

bool IsCurrentVideo(const CComBSTR& id)
{
    GetDetailInfoMgrFunction* const getDetailInfoMgr = FindGetDetailInfoMgr();
    IDetailInfoMgr* const details = getDetailInfoMgr ? getDetailInfoMgr() : nullptr;
    if (!details)
        return false;
    std::shared_ptr<DetailItem> item;
    details->GetDetailItem(item, id.Get());

    IMediaControl* const control = GetMediaControl();
    if (!control)
        return false;
    CComBSTR idA;
    CComBSTR idB;
    control->GetItemIdA(idA.Put());
    control->GetItemIdB(idB.Put());

    return item && (MatchDetailItemKind1(*item, idA, idB) || MatchDetailItemKind3(*item, idA, idB));
}

}  // namespace webinterface
