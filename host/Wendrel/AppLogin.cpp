/*
 * Answers requests for CLSID_AppLogin with the object that LoginSource returns.
 */
#include "Wendrel/AppLogin.h"

#include "host/Core/Events.h"
#include "host/Front/ComServer.h"

std::vector<host::ServedClass> host::ServedClasses()
{
    return {{CLSID_AppLogin, []() -> CComPtr<IUnknown> { return LoginSource(); }}};
}
