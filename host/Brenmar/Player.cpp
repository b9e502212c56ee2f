#include "Brenmar/Player.h"

#include "com/ClassFactory.h"
#include "com/ComPtr.h"
#include "host/Brenmar/Control.h"
#include "host/Core/BridgeSettings.h"
#include "host/Core/Modules.h"

#include <atomic>

namespace
{
std::atomic<int> g_references;

// There is one object of each kind, which lives for good. References are only counted.
template <class Interface>
class CPlayerObject : public Interface
{
public:
    ULONG AddRef() override { return ++g_references; }
    ULONG Release() override { return --g_references; }
};

// An empty text is handed out as null.
char* AllocateText(std::wstring_view key)
{
    const std::string text = ToUtf8(host::GetText(host::Playing(key)));
    const auto allocate = GetExport<AllocU8StringFunction>(host::FindModule(kPlayerHostModule), "AllocU8String");
    return allocate && !text.empty() ? allocate(text.c_str()) : nullptr;
}

class CDefinition final : public CPlayerObject<IVORDefinition>
{
public:
    static CStringW Name() { return host::GetText(host::Playing(L"definition")); }

    void GetName(BSTR* name) override { CopyToBstr(Name(), name); }
};

class CVideoInfo final : public CPlayerObject<IVORVideoInfo>
{
public:
    int GetKind() override { return static_cast<int>(host::GetNumber(host::Playing(L"kind"))); }
    char* GetVid() override { return AllocateText(L"vid"); }
    char* GetCid() override { return AllocateText(L"cid"); }
    char* GetTitle() override { return AllocateText(L"title"); }
    int64_t GetPlayLengthMs() override { return host::GetNumber(host::Playing(L"length")); }

    void GetDefinition(IVORDefinition** definition) override
    {
        CComPtr(CDefinition::Name().empty() ? nullptr : &m_definition).CopyTo(definition);
    }

private:
    CDefinition m_definition;
};

class CAllVideoInfo final : public CPlayerObject<IVORAllVideoInfo>
{
public:
    void GetVideoInfo(IVORVideoInfo** info) override { CComPtr(&m_video).CopyTo(info); }

private:
    CVideoInfo m_video;
};
}  // namespace

int host::HeldPlayerReferences()
{
    return g_references;
}

namespace business
{

bool IsMainPlayerEnableZelPlayer()
{
    return host::IsOn(host::kPlayerUsesSdk);
}

bool Views_EnablePemloxPlayerWindow(const std::shared_ptr<IToggleReader>& /*reader*/)
{
    return host::IsOn(host::kPlayerHasWindow);
}

IVORAllVideoInfo* GetCurrentIVORAllVideoInfo()
{
    static CAllVideoInfo playback;
    return host::IsAvailable(kPlayerHostModule) && !host::GetText(host::Playing(L"kind")).empty() ? &playback : nullptr;
}

CStringW Px_GetIDFromIAllVideoInfo(std::wstring_view name)
{
    return host::GetText(host::Playing(name));
}

}  // namespace business
