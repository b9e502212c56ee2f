#pragma once

#include "com/ComPtr.h"
#include "com/Object.h"

#include <vector>

namespace host
{

struct ServedClass
{
    const CLSID& clsid;
    CComPtr<IUnknown> (*create)();
};

// Serves a new T for each creation.
template <class T>
ServedClass Serve(REFCLSID clsid)
{
    return {clsid, []() -> CComPtr<IUnknown> { return CComObject<T>::CreateInstance().template As<IUnknown>(); }};
}

// What a library's DllGetClassObject serves while the library is available. Each library that links HostComServer
// defines this.
std::vector<ServedClass> ServedClasses();

}  // namespace host
