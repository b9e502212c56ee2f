#include "HostServices/UserData.h"

#include "HostServices/SiblingModules.h"

namespace webinterface
{
namespace
{
constexpr std::wstring_view kVipUserType = L"2";
}

IUserData* GetUserDataObject()
{
    if (IsProcessExiting())
        return nullptr;
    static const CModuleStatic<IUserData> userData(CreateComObjectFromDll<IUserData>(kUserDataModule, CLSID_UserData));
    return userData.Get();
}

bool IsVipUser()
{
    long level = 0;
    if (IUserData* userData = GetUserDataObject())
        userData->GetVipLevel(&level);
    return level > 0 || GetUserType().View() == kVipUserType;
}

CComBSTR GetUserType()
{
    CComBSTR type;
    if (IUserData* userData = GetUserDataObject())
        userData->GetUserType(type.Put());
    return type;
}

}  // namespace webinterface
