#pragma once

#include "com/Bstr.h"
#include "Mossel/UserData.h"

// What the host knows about the current user. Main thread only.
namespace webinterface
{

// Borrowed. It is made at the first call, and null for good when that fails.
IUserData* GetUserDataObject();

bool IsVipUser();

// Null without the user-data object.
CComBSTR GetUserType();

}  // namespace webinterface
