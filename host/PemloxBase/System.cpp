#include "PemloxBase/System.h"

#include "com/ClassFactory.h"
#include "host/Core/Records.h"
#include "host/Core/Settings.h"

namespace base
{

bool GetOnLine()
{
    return host::IsOn(host::kOnline);
}

bool IsEnableUAC()
{
    return host::IsOn(host::kUacEnabled);
}

CStringW GetPemloxFriendlyVersion()
{
    return host::GetText(host::kFriendlyVersion);
}

CStringW GetRegPemloxRootPath()
{
    return L"Software\\Harvune\\Pemlox";
}

void SetThreadDescription(HANDLE thread, const wchar_t* description)
{
    host::RecordCall("SetThreadDescription", description);

    // Older systems cannot name a thread.
    using Describe = HRESULT WINAPI(HANDLE, const wchar_t*);
    if (const auto describe = GetExport<Describe>(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription"))
        describe(thread, description);
}

}  // namespace base
