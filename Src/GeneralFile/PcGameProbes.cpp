#include "GeneralFile/PcGameProbes.h"

#include "com/Files.h"
#include "com/Registry.h"

namespace
{
HKEY SelectRoot(CStringView name)
{
    if (EqualsIgnoreCase(name, L"HKLM"))
        return HKEY_LOCAL_MACHINE;
    return EqualsIgnoreCase(name, L"HKCU") ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT;
}

CStringW ReadProbe(CStringView root, const CStringW& key, const CStringW& value)
{
    return ReadRegistryString(SelectRoot(root), key, value).value_or(L"");
}
}  // namespace

bool IsExistRegValueSet(const CGeneralDownloadFileInfo& game)
{
    return !game.ExistRegSubKey.empty() &&
           !ReadProbe(game.ExistRegRootKey, game.ExistRegSubKey, game.ExistRegKeyName).empty();
}

CStringW GetOpenPath(const CGeneralDownloadFileInfo& game)
{
    CStringW path = ReadProbe(game.OpenRegRootKey, game.OpenRegSubKey, game.OpenRegKeyName);
    if (!path.empty() && !game.OpenAppendPath.empty())
        path += (path.ends_with(L'\\') ? L"" : L"\\") + game.OpenAppendPath;
    return IsFile(path) && ToLower(path).ends_with(L".exe") ? path : CStringW();
}
