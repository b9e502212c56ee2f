#include "host/Brenmar/Cache.h"

#include "PemloxBase/UrlCoding.h"

#include <array>

namespace
{
// Windows drops the dots that end a name, and takes "NUL" and its like for devices, even with an extension.
bool IsOrdinaryName(const CStringW& name)
{
    const std::wstring path = L"C:\\" + name;
    std::array<wchar_t, MAX_PATH> resolved{};
    GetFullPathNameW(path.c_str(), MAX_PATH, resolved.data(), nullptr);
    return !name.empty() && path == resolved.data();
}
}  // namespace

namespace host
{

// An encoded key never holds a "+", so the names that are made with one belong to no other key.
CStringW CacheFileIn(const CStringW& folder, const std::string& playKey)
{
    const CStringW name = base::UrlEncode(FromUtf8(playKey), CP_UTF8);
    const wchar_t* separator = folder.ends_with(L'\\') ? L"" : L"\\";
    return folder + separator + (IsOrdinaryName(name) ? name : CStringW(L'+' + name + L'+'));
}

CStringW CacheFileOf(const std::string& playKey)
{
    return CacheFileIn(GetFolder(kCacheFolder), playKey);
}

CStringW PartialFileOf(const std::string& playKey)
{
    return CacheFileOf(playKey) + L"+partial";
}

CStringW DestinationOf(const Transfer& transfer)
{
    const std::string savePath = transfer.Param("dl_param_save_path");
    return savePath.empty() ? CacheFileOf(transfer.PlayKey()) : FromCodePage(savePath, CP_ACP);
}

int64_t SizeOfFile(const CStringW& path)
{
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes);
    return static_cast<int64_t>(ULARGE_INTEGER{{attributes.nFileSizeLow, attributes.nFileSizeHigh}}.QuadPart);
}

}  // namespace host
