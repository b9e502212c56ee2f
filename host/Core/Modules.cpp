#include "host/Core/Modules.h"

#include "com/Files.h"
#include "host/Core/Settings.h"

namespace host
{
namespace
{
Setting Availability(CStringView name)
{
    return {L"Available", name, L"1"};
}
}  // namespace

HMODULE FindModule(const CStringW& file)
{
    const size_t folderLength = GetFolderOf(file).size();
    if (!IsAvailable(file.substr(folderLength)))
        return nullptr;

    const CStringW path = folderLength > 0 ? file : CStringW(GetFolderOf(GetModulePath(nullptr)) + file);
    HMODULE loaded = GetModuleHandleW(path.c_str());
    return loaded ? loaded : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void SetAvailable(CStringView name, bool available)
{
    SetNumber(Availability(name), available ? 1 : 0);
}

bool IsAvailable(CStringView name)
{
    return IsOn(Availability(name));
}

}  // namespace host
