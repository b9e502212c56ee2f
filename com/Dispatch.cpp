#include "com/Dispatch.h"

#include "com/Files.h"

CComPtr<ITypeInfo> LoadModuleTypeInfo(REFIID iid)
{
    CComPtr<ITypeLib> library;
    CComPtr<ITypeInfo> info;
    if (SUCCEEDED(LoadTypeLibEx(GetModulePath(GetCurrentModule()).c_str(), REGKIND_NONE, library.Put())))
        library->GetTypeInfoOfGuid(iid, info.Put());
    return info;
}
