#include "com/Windows.h"

namespace
{
// A host library stays for the life of the process, since the shared state and its threads hold the library's objects.
// The anchor is any address inside this module.
const bool g_pinned = [] {
    static constexpr wchar_t kAnchor[] = L"";
    HMODULE module = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, kAnchor, &module);
}();
}  // namespace
