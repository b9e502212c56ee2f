#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "Dravon/VideoInfo.h"
#include "Fenrow/MediaControl.h"

// What the host's main player is playing. All of this is for the main thread.
namespace webinterface
{

using AllVideoInfoPtrWrapper = CComPtr<IVORAllVideoInfo>;
using VideoInfoPtrWrapper = CComPtr<IVORVideoInfo>;

// Null while nothing is playing, or when the player is not built on the player SDK.
VideoInfoPtrWrapper GetCurrentVideoInfo();

// Each is empty without a current video. The extra string is the name of its definition.
CComBSTR GetCurrentVideoCid();
CComBSTR GetCurrentVideoVid();
CComBSTR GetCurrentVideoTitle();
CComBSTR GetCurrentVideoExtraString();

// Borrowed: the first object that can be made is kept for good. Null until then.
IMediaControl* GetMediaControl();

// Whether the data manager's item of this id is the one that the media control is playing.
bool IsCurrentVideo(const CComBSTR& id);

}  // namespace webinterface
