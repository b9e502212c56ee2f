#include "Mossel/UserData.h"

#include "host/Core/Settings.h"
#include "host/Front/ComServer.h"

namespace
{
class CUserData : public IUserData, public CComObjectRootEx
{
public:
    COM_MAP(IUserData);

    HRESULT STDMETHODCALLTYPE GetVipLevel(long* level) override
    {
        return CopyToResult(static_cast<long>(host::GetNumber(host::kVipLevel)), level);
    }

    HRESULT STDMETHODCALLTYPE GetUserType(BSTR* type) override
    {
        return CopyToBstr(host::GetText(host::kUserType), type);
    }

    HRESULT STDMETHODCALLTYPE GetCookieHeader(BSTR* line) override
    {
        return CopyToBstr(host::GetText(host::kCookieHeader), line);
    }
};
}  // namespace

std::vector<host::ServedClass> host::ServedClasses()
{
    return {Serve<CUserData>(CLSID_UserData)};
}
