#pragma once

#include "com/Object.h"
#include "host/Core/Records.h"
#include "Solvane/DataManager.h"

#include <span>

// This host shows no captions. It records "PushCaptions(count)", and then each entry as "Caption(...)".
class CLiveCaption : public ILiveCaption, public CComObjectRootEx
{
public:
    COM_MAP(ILiveCaption);

    HRESULT STDMETHODCALLTYPE Push(int count, const CaptionEntry* entries) override
    {
        host::RecordCall("PushCaptions", count);
        for (const CaptionEntry& entry : std::span(entries, count))
        {
            host::RecordCall("Caption", entry.name, entry.id, entry.start_time, entry.end_time, entry.target_text,
                             entry.origin_text);
        }
        return S_OK;
    }
};
