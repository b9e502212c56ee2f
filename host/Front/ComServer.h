#pragma once

#include "com/ComPtr.h"
#include "com/Windows.h"

#include <vector>

namespace host
{

struct ServedClass
{
    const CLSID& clsid;
    CComPtr<IUnknown> (*create)();
};

// What a library's DllGetClassObject serves while the library is available. Each library that links HostComServer
// defines this.
std::vector<ServedClass> ServedClasses();

}  // namespace host
