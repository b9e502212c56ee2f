#pragma once

#include "Brenmar/Api.h"
#include "com/String.h"
#include "host/Core/Settings.h"
#include "zel_utils.pb.h"
#include "zel_vinfo.pb.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What a test can see and steer on the download side of the business library. Narrow texts are UTF-8.
//
// Each call of the library and of its proxy is recorded under its own name, with its texts and numbers:
// "CreateVinfoRequest(vid, cid, format, ext)" (without the last when there is none), "SendAuthentication(cid, vid,
// format)", "SetDownloadParam(key, value)", "AddDownloadUrl(url)", "StartOfflineTask(1)", "RemoveCachedResource(1000,
// key)" and so on.
//
// SetAvailable makes these fail: "CreateVinfoRequest", "CreateDownloadResolutionAuthenticationRequest",
// "GetP2PDownloadInternalFactory", "GetP2PDownloadInternalTransportMgr", "GetOfflineDownloadManager",
// "CreateDownloadParamsMap", "CreateDownloadUrlArray", "CreateDataTransport", "CreateOfflineTask", "GetValidCacheSize".
//
// HoldReplies holds the answers, whose labels contain:
//     "/vinfo?vid=V&defn=F"     playback information
//     "/auth?vid=V&defn=F"      resolution authentication
//     "/transfer?id=N"          the callbacks of a scripted transfer; progress ends in "&speed=S"
//     "/valid-size?key=K"       the valid-size query. Its caller is blocked meanwhile, and gets -1 if it is dropped.
namespace host
{

// What resolution authentication answers; 2 grants.
inline constexpr Setting kAuthenticationState{L"User", L"AuthenticationState", L"2"};

// Whether the proxy fetches what it is asked to. It does unless a test has taken control; then, until this is set, a
// transfer does nothing but what the test reports for it.
inline constexpr Setting kRealTransfers{L"Proxy", L"RealTransfers"};

// Usable information for a video of one clip, whose format id is the format's name and whose play key is "VID.FORMAT".
BRENMAR_API ZelProto::VodVideoInfo MakeVinfo(const std::string& vid, const std::string& format, int64_t size);

// Each answers the requests for a vid, in any format. The latest script wins.
BRENMAR_API void ScriptVinfo(const std::string& vid, const ZelProto::VodVideoInfo& info);
BRENMAR_API void ScriptVinfo(const std::string& vid, const ZelProto::ErrorInfo& error);

// Answers every request with MakeVinfo of what it asks for.
BRENMAR_API void ScriptEveryVinfo(int64_t size);

struct Transfer
{
    int id = 0;
    std::map<std::string, std::string> params;
    std::vector<std::string> urls;

    // Empty for a parameter that was not set.
    std::string Param(const std::string& key) const
    {
        const auto found = params.find(key);
        return found == params.end() ? std::string() : found->second;
    }
    std::string PlayKey() const { return Param("dl_param_play_keyid"); }
};

// The transfers that were started and have not been stopped, oldest first. Ids count from 1 and are never reused.
BRENMAR_API std::vector<Transfer> LiveTransfers();

// How often the proxy has been given a listener, whether it made the task or refused it.
BRENMAR_API int ListenerHandovers();

// The id of the newest live transfer of a play key; 0 without one.
BRENMAR_API int FindTransfer(std::string_view playKey);

struct Progress
{
    int64_t downloaded = 0;
    int64_t total = 0;
    int speedKBps = 0;
    int mediaTimeMs = 0;
};

// Each has a reply thread call the transfer's listener, even when the transfer has been stopped. None touches a file.
BRENMAR_API void ReportProgress(int id, const Progress& progress);
BRENMAR_API void FinishTransfer(int id);
BRENMAR_API void FailTransfer(int id, int module, int code);

// Ends a live transfer as a real one would: stores the bytes, reports them all as downloaded, and finishes.
BRENMAR_API void DeliverTransfer(int id, std::string_view bytes);

// The file that holds a play key's bytes once they are whole. Its size is the key's valid size, and 0 without it.
BRENMAR_API CStringW CacheFileOf(const std::string& playKey);

// The parameter maps, URL arrays and data transports that have not been given back.
BRENMAR_API int LiveProxyObjects();

// The authentication requests that have not been destroyed.
BRENMAR_API int LiveAuthenticationRequests();

// The references on the player's video objects that have not been released.
BRENMAR_API int HeldPlayerReferences();

}  // namespace host
