#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "host/Core/Api.h"

namespace host
{

// Finds a module by its path, or by its name in the executable's folder, and loads it for good if need be. One that is
// loaded already gets no further reference, so whoever loaded it can still unload it. Null on failure.
HOST_API HMODULE FindModule(const CStringW& file);

// The name is that of a module's file ("Quillan.dll"), whose objects then cannot be created, or that of an operation
// that hands out an object ("GetCommuInst", "CreateHostTimer", "GetStatisticInst") or starts one ("StartTimer"),
// which then fails.
HOST_API void SetAvailable(CStringView name, bool available);
HOST_API bool IsAvailable(CStringView name);

// The body of such an operation. `make` answers the object in a CComPtr.
template <class Interface, class Make>
HRESULT HandOut(CStringView operation, Interface** object, Make make)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsAvailable(operation))
        return E_FAIL;
    make().CopyTo(object);
    return S_OK;
}

}  // namespace host
