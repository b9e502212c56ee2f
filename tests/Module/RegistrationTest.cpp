#include "com/ClassFactory.h"
#include "com/Registry.h"
#include "Support/ProductFile.h"
#include "Support/Turn.h"

#include <gtest/gtest.h>

namespace
{
const CStringW kAppId = L"{44DB4CE0-04D7-4AB6-B4F8-94E0F4479B5C}";
const CStringW kClassId = L"{AD903981-47E5-4C3A-996F-CDECBDF0CA61}";
const CStringW kLibraryId = L"{AA1F8C99-2D8E-40F4-9B78-FFEE10CF9A24}";

// These tests change the machine's registry, so they take turns, also across test runs.
class Registration : public testing::Test
{
protected:
    static DWORD RunRegsvr32(const CStringW& options)
    {
        std::wstring command = L"regsvr32.exe " + options + L" \"" + GetProductPath() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
            return GetLastError();

        const UniqueHandle process(started.hProcess);
        const UniqueHandle thread(started.hThread);
        WaitForSingleObject(process.get(), INFINITE);
        DWORD exitCode = STILL_ACTIVE;
        GetExitCodeProcess(process.get(), &exitCode);
        return exitCode;
    }

private:
    const CTurn m_turn{L"PemloxDownloadRegistrationTest"};
};

TEST_F(Registration, Regsvr32WritesTheKeysAndRemovesThemAgain)
{
    const CStringW classKey = L"CLSID\\" + kClassId;
    const struct
    {
        CStringW key;
        CStringW name;
        CStringW text;
    } values[] = {
        {L"AppID\\" + kAppId, L"", L"DownloadMgr"},
        {L"AppID\\DownloadMgr.DLL", L"AppID", kAppId},
        {L"DownloadMgr.DownloadManager.1", L"", L"DownloadManager Class"},
        {L"DownloadMgr.DownloadManager.1\\CLSID", L"", kClassId},
        {L"DownloadMgr.DownloadManager", L"", L"DownloadManager Class"},
        {L"DownloadMgr.DownloadManager\\CLSID", L"", kClassId},
        {L"DownloadMgr.DownloadManager\\CurVer", L"", L"DownloadMgr.DownloadManager.1"},
        {classKey, L"", L"DownloadManager Class"},
        {classKey, L"AppID", kAppId},
        {classKey + L"\\ProgID", L"", L"DownloadMgr.DownloadManager.1"},
        {classKey + L"\\VersionIndependentProgID", L"", L"DownloadMgr.DownloadManager"},
        {classKey + L"\\InprocServer32", L"", GetProductPath()},
        {classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {classKey + L"\\TypeLib", L"", kLibraryId},
        {L"TypeLib\\" + kLibraryId + L"\\1.0", L"", L"PemloxDownload 1.0 Type Library"},
        {L"TypeLib\\" + kLibraryId + L"\\1.0\\409\\win64", L"", GetProductPath()},
        {L"Interface\\{BBFF814A-9136-475C-B9B7-CAFB9A331EFE}", L"", L"IDownloadManager2"},
    };

    ASSERT_EQ(RunRegsvr32(L"/s"), 0U);
    for (const auto& [key, name, text] : values)
        EXPECT_EQ(ToUtf8(ReadRegistryString(HKEY_CLASSES_ROOT, key, name).value_or(L"")), ToUtf8(text)) << ToUtf8(key);
    EXPECT_TRUE(OpenRegistryKey(HKEY_CLASSES_ROOT, classKey + L"\\Programmable"));

    ASSERT_EQ(RunRegsvr32(L"/s /u"), 0U);
    for (const auto& value : values)
        EXPECT_FALSE(OpenRegistryKey(HKEY_CLASSES_ROOT, value.key)) << ToUtf8(value.key);
    EXPECT_TRUE(OpenRegistryKey(HKEY_CLASSES_ROOT, L"AppID"));
    EXPECT_TRUE(OpenRegistryKey(HKEY_CLASSES_ROOT, L"CLSID"));
}

TEST_F(Registration, RestoresTheThreadLocaleAlsoWhenAStepFails)
{
    constexpr LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
    const UniqueModule product(LoadLibraryW(GetProductPath().c_str()));
    ASSERT_TRUE(product);
    const auto unregisterServer = GetExport<decltype(DllUnregisterServer)>(product.get(), "DllUnregisterServer");
    ASSERT_TRUE(SetThreadLocale(kGerman));

    EXPECT_EQ(GetExport<decltype(DllRegisterServer)>(product.get(), "DllRegisterServer")(), S_OK);
    EXPECT_EQ(unregisterServer(), S_OK);
    // The type library is no longer there to be removed.
    EXPECT_HRESULT_FAILED(unregisterServer());
    EXPECT_EQ(GetThreadLocale(), kGerman);
}
}  // namespace
