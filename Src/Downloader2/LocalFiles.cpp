/*
 * Makes the name and path of a video's local file and does the small file operations around it.
 * BuildLocalFileName gathers and cleans the parts, and JoinLocalPath uses them whole if they fit.
 * Otherwise it settles the sub-folder first and the name second, because the room for the name
 * depends on the folder it goes into. CutComponent does both cuts, for the name by way of CutName.
 * WriteUrlShortcut works through a COM object, so its thread must have COM initialized.
 */
#include "Downloader2/LocalFiles.h"

#include "Brenmar/FormatNames.h"
#include "com/ComPtr.h"
#include "com/Files.h"
#include "com/Handle.h"
#include "HostServices/OutsideText.h"
#include "Log/Log.h"
#include "Ostrel/Folders.h"

#include <intshcut.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cwctype>

namespace
{
constexpr std::wstring_view kIllegalInFileNames = L"\\/:*?\"<>|&";
constexpr wchar_t kCutMark = L'~';
constexpr wchar_t kCapitalMark = L'^';

constexpr GUID kShortcutClass = {0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
constexpr GUID kShortcutInterface = {0xCABB0DA0, 0xDA57, 0x11CF, {0x99, 0x74, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x62}};
constexpr GUID kShortcutProperties = {0x000214A0, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

const wchar_t* GetExtension(LocalFileKind kind)
{
    if (kind == LocalFileKind::Shortcut)
        return L".url";
    return kind == LocalFileKind::Mp4 ? L".mp4" : L".pxv";
}

// At most `length` units, without half of a surrogate pair.
CStringView KeepFirst(CStringView text, size_t length)
{
    if (length >= text.size())
        return text;
    // The last unit kept would be the first half of a pair whose second half is cut off. An "a"
    // and an emoji take three units, and cut to two they give just "a".
    if (length > 0 && IS_HIGH_SURROGATE(text[length - 1]))
        --length;
    return text.substr(0, length);
}

// Windows drops them from the end of a name, which would then differ from the one recorded. A beginning of nothing
// else is kept whole, for MakePathComponent to make harmless.
CStringView TrimCut(CStringView beginning)
{
    // "Part 1. " becomes "Part 1", while "..." comes back unchanged.
    CStringView trimmed = beginning;
    while (!trimmed.empty() && (std::iswspace(trimmed.back()) || trimmed.back() == L'.'))
        trimmed.remove_suffix(1);
    return trimmed.empty() ? beginning : trimmed;
}

// Windows compares names without regard to case, so each capital gets a mark in front, and so does the mark itself.
CStringW MarkCapitals(CStringView id)
{
    CStringW marked;
    for (const wchar_t character : id)
    {
        // "aB" becomes "a^B" and "a^b" becomes "a^^b". If the mark itself went unmarked, the
        // second would stay "a^b", which differs from the first only in case.
        if (character == kCapitalMark || IsCharUpperW(character))
            marked += kCapitalMark;
        marked += character;
    }
    return marked;
}

// The longest component of at most `length` characters that is a beginning of the text and then the tail. Empty when
// not even one character of the text fits. A component that names a device gets "_" in front, so it must keep less.
CStringW CutComponent(CStringView text, CStringView tail, size_t length)
{
    // The tail is never shortened. Clamping its size keeps the unsigned subtraction from wrapping:
    // a tail as long as `length` or longer leaves 0, and the loop does not run. With a length of
    // 10 and a tail of 4 the first try keeps 6 characters, and each further try keeps one less,
    // because MakePathComponent may have made the result longer.
    for (size_t kept = length - std::min(tail.size(), length); kept > 0; --kept)
    {
        CStringW component = MakePathComponent(CStringW(TrimCut(KeepFirst(text, kept))).append(tail));
        if (component.size() <= length)
            return component;
    }
    return {};
}

// The folder must end in a backslash already. With an empty name the result is the containing
// folder, again with its backslash, as LongestNameIn is given it.
CStringW Join(const CStringW& folder, const CStringW& subFolder, const CStringW& name)
{
    return subFolder.empty() ? folder + name : folder + subFolder + L'\\' + name;
}

// The sub-folder is measured inside the folder, and the name inside the two together.
bool IsWithinLimits(const CStringW& folder, const CStringW& subFolder, const CStringW& name)
{
    return subFolder.size() <= LongestNameIn(folder) && name.size() <= LongestNameIn(Join(folder, subFolder, {}));
}

// The texts are only borrowed, so the values need no clearing.
void SetShortcutIcon(IPropertySetStorage& sets, CStringW iconPath)
{
    CComPtr<IPropertyStorage> properties;
    if (FAILED(sets.Open(kShortcutProperties, STGM_READWRITE, properties.Put())))
        return;

    // PROPVARIANT wants a pointer to writable text, so the description is a local string and the
    // icon path is taken by value. Both must outlive the WriteMultiple call.
    CStringW description;
    const std::array<PROPSPEC, 3> names{{{PRSPEC_PROPID, {PID_IS_DESCRIPTION}},
                                         {PRSPEC_PROPID, {PID_IS_ICONFILE}},
                                         {PRSPEC_PROPID, {PID_IS_ICONINDEX}}}};
    // The values pair up with the names by position. Zeroing them also sets the icon index to 0,
    // the first icon in the file.
    std::array<PROPVARIANT, names.size()> values{};
    auto& [descriptionValue, fileValue, indexValue] = values;
    descriptionValue.vt = VT_LPWSTR;
    descriptionValue.pwszVal = description.data();
    fileValue.vt = VT_LPWSTR;
    fileValue.pwszVal = iconPath.data();
    indexValue.vt = VT_I4;

    properties->WriteMultiple(names.size(), names.data(), values.data(), 0);
    properties->Commit(STGC_DEFAULT);
}
}  // namespace

void ReplaceIllegalFileNameChars(CStringW& name)
{
    std::ranges::replace_if(
        name, [](wchar_t character) { return kIllegalInFileNames.find(character) != std::wstring_view::npos; }, L'_');
    std::erase_if(name, [](wchar_t character) { return character == L'\n' || character == L'\t'; });
    name = Trim(name);
}

CStringW GetFormatDisplayName(const CStringW& formatName)
{
    return FormatText(L"%s(%s)", business::GetVFormatBitrateName(formatName),
                      business::GetVFormatChineseName(formatName));
}

CStringW JoinLocalPath(const LocalFileParts& parts)
{
    CStringW subFolder = MakePathComponent(parts.subFolder);
    CStringW name = MakePathComponent(parts.title + parts.ending);
    if (IsWithinLimits(parts.folder, subFolder, name))
        return Join(parts.folder, subFolder, name);

    // The folder alone decides the cut of a sub-folder, so that the episodes of a V-bar stay together.
    const size_t room = kLongestPath - std::min(parts.folder.size(), kLongestPath);
    // One character is set aside for the backslash after the sub-folder and the rest is halved, so
    // a room of 101 gives 50. With no room at all half is 0, and a sub-folder that is not empty
    // then ends in an empty path.
    if (const size_t half = room > 0 ? (room - 1) / 2 : 0; subFolder.size() > half)
    {
        // The cut starts from the raw text, since CutComponent runs MakePathComponent itself.
        subFolder = CutComponent(parts.subFolder, {}, half);
        if (subFolder.empty())
            return {};
    }

    // Measured only now that the sub-folder has its final length; a name that fits beside the
    // shortened sub-folder stays whole.
    if (const size_t nameRoom = LongestNameIn(Join(parts.folder, subFolder, {})); name.size() > nameRoom)
        name = CutName(parts.title, parts.vid, parts.ending, nameRoom);
    return name.empty() ? CStringW() : Join(parts.folder, subFolder, name);
}

CStringW CutName(CStringView text, CStringView id, CStringView ending, size_t length)
{
    // For the text "Title", the id "aB", the ending ".mp4" and a length of 12, the tail "~a^B.mp4"
    // takes 8, which leaves "Titl~a^B.mp4".
    CStringW tail = kCutMark + MarkCapitals(id);
    return CutComponent(text, tail.append(ending), length);
}

CStringW BuildLocalFileName(const CStringW& vbarName, const CStringW& fullName, const CStringW& vid,
                            const CStringW& formatName, LocalFileKind kind)
{
    LocalFileParts parts{.folder = Zv_GetDownloadPath(),
                         .subFolder = vbarName,
                         .title = fullName,
                         .vid = vid,
                         .ending = L' ' + GetFormatDisplayName(formatName) + GetExtension(kind)};
    if (parts.folder.empty())
        return {};

    // The vid is cleaned too, because it enters the name when that is cut. The folder is left
    // alone, as its colon and backslashes belong there.
    for (CStringW* text : {&parts.subFolder, &parts.title, &parts.vid})
        ReplaceIllegalFileNameChars(*text);
    return JoinLocalPath(parts);
}

uint64_t GetFileSize(const CStringW& path)
{
    // Only reading is shared, so the open fails, and the size is 0, while another handle has the
    // file open for writing.
    const UniqueHandle file = AdoptHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The error is taken at once, before another call can replace it.
    if (const DWORD error = GetLastError(); !file)
    {
        LOG_INFO(L"[%s]open file error, error code = %d", error);
        return 0;
    }
    LARGE_INTEGER size{};
    return GetFileSizeEx(file.get(), &size) ? size.QuadPart : 0;
}

uint64_t GetFreeBytes(const CStringW& folder)
{
    ULARGE_INTEGER bytes{};
    return GetDiskFreeSpaceExW(folder.c_str(), &bytes, nullptr, nullptr) ? bytes.QuadPart : 0;
}

void DeleteFileAndEmptyFolder(const CStringW& path)
{
    DeleteFileW(path.c_str());
    // Windows refuses to remove a folder that still holds something, so this takes effect only
    // after the last file has gone.
    RemoveDirectoryW(GetFolderOf(path).c_str());
}

bool WriteUrlShortcut(const CStringW& path, const CStringW& iconPath, const CStringW& url)
{
    CComPtr<IUniformResourceLocatorW> shortcut;
    if (FAILED(CoCreateInstance(kShortcutClass, nullptr, CLSCTX_INPROC_SERVER, kShortcutInterface, shortcut.PutVoid())))
        return false;

    shortcut->SetURL(url.c_str(), IURL_SETURL_FL_USE_DEFAULT_PROTOCOL);
    // The icon is optional, but it has to be set before Save, which writes the file. Failing to
    // set it does not fail the shortcut.
    if (const auto sets = shortcut.As<IPropertySetStorage>())
        SetShortcutIcon(*sets, iconPath);

    const auto file = shortcut.As<IPersistFile>();
    return file && SUCCEEDED(file->Save(path.c_str(), TRUE));
}
