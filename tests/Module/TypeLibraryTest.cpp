#include "com/ComPtr.h"
#include "DownloadMgr.h"
#include "Support/ProductFile.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
static_assert(sizeof(tagDOWN_TASK) == 56 && sizeof(tagFILE_DOWN_TASK) == 152);
static_assert(offsetof(tagFILE_DOWN_TASK, uFileDownloadType) == 120);

class TypeLibrary : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(LoadTypeLibEx(GetProductPath().c_str(), REGKIND_NONE, m_spLibrary.Put()), S_OK); }

    // Null when the library has no type of that name.
    CComPtr<ITypeInfo> Find(CStringView name) const
    {
        for (UINT index = 0; index < m_spLibrary->GetTypeInfoCount(); ++index)
        {
            CComBSTR found;
            m_spLibrary->GetDocumentation(static_cast<INT>(index), found.Put(), nullptr, nullptr, nullptr);
            CComPtr<ITypeInfo> info;
            if (found.View() == name && SUCCEEDED(m_spLibrary->GetTypeInfo(index, info.Put())))
                return info;
        }
        return nullptr;
    }

    // Only the copy's numbers may be read.
    static TYPEATTR AttributesOf(ITypeInfo& info)
    {
        TYPEATTR* attributes = nullptr;
        info.GetTypeAttr(&attributes);
        const TYPEATTR copy = *attributes;
        info.ReleaseTypeAttr(attributes);
        return copy;
    }

    // The DISPIDs in slot order, those of IDispatch left out. A "=" marks a property's putter.
    static std::string DispidsOf(ITypeInfo& info)
    {
        constexpr MEMBERID kFirstInherited = 0x60000000;
        std::string ids;
        for (UINT index = 0; index < AttributesOf(info).cFuncs; ++index)
        {
            FUNCDESC* function = nullptr;
            info.GetFuncDesc(index, &function);
            if (function->invkind == INVOKE_PROPERTYPUT)
                ids += "=";
            else if (function->memid < kFirstInherited)
                ids += (ids.empty() ? "" : " ") + std::to_string(function->memid);
            info.ReleaseFuncDesc(function);
        }
        return ids;
    }

    CComPtr<ITypeLib> m_spLibrary;
};

TEST_F(TypeLibrary, InterfacesKeepTheirIdsAndTheirSlotOrder)
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* iid;
        const char* dispids;
    } interfaces[] = {
        {L"IDownloadManager2", L"{BBFF814A-9136-475C-B9B7-CAFB9A331EFE}",
         "1 2 3 4 5 6 7 8 9 10 12 13 14 15 16 21 22 23 24 25 26 28 29 32 33"},
        {L"IVideoDownloader2", L"{99D230A5-CA98-443C-BBF7-976100A34F12}",
         "1 2 3 4 6 7 8 9 11 16 17 18 19 21 24 29= 20= 27 28="},
        {L"_IDownloadManagerEvents2", L"{421202A5-9A87-4D4D-9CEE-3445E06E3EB3}", "1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
        {L"IGeneralFileDownloadManager", L"{F53716A7-41CC-4B9F-A222-45925ECA3818}",
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23"},
        {L"IGeneralFileDownloader", L"{BF3F2EFE-738A-411F-8ECE-8CEA5E620CD9}",
         "1= 2= 3= 4 5= 6= 7= 8= 9= 10= 11= 12= 13= 14= 15 16= 17= 18= 19= 20 22= 23 25 26= 27 28= 29= 30 31 32 33 34= "
         "35 36= 37= 38= 39= 40="},
        {L"_IGeneralFileDownloadManagerEvents", L"{06D3FAA4-694A-4A9E-BEE0-451E83F069A4}", "1 2 3 4 5 6 7 8 9 10 11"},
    };
    for (const auto& [name, iid, dispids] : interfaces)
    {
        SCOPED_TRACE(ToUtf8(name));
        const CComPtr<ITypeInfo> info = Find(name);
        ASSERT_TRUE(info);
        IID expected{};
        IIDFromString(iid, &expected);
        EXPECT_TRUE(AttributesOf(*info).guid == expected);
        EXPECT_EQ(DispidsOf(*info), dispids);
    }
}

TEST_F(TypeLibrary, DescribesTheRecordsEnumerationsAndClasses)
{
    const struct
    {
        const wchar_t* name;
        TYPEKIND kind;
        int members;
        size_t size;
    } types[] = {
        {L"tagDOWN_TASK", TKIND_RECORD, 7, sizeof(tagDOWN_TASK)},
        {L"tagFILE_DOWN_TASK", TKIND_RECORD, 20, sizeof(tagFILE_DOWN_TASK)},
        {L"DOWNLOAD_STATUS", TKIND_ENUM, 10, sizeof(LONG)},
        {L"VIDEO_DOWNLOAD_ERROR", TKIND_ENUM, 16, sizeof(LONG)},
        {L"GENERAL_FILE_DOWNLOAD_STATUS", TKIND_ENUM, 15, sizeof(LONG)},
        {L"DownloadManager2", TKIND_COCLASS, 2, sizeof(void*)},
        {L"VideoDownloader2", TKIND_COCLASS, 1, sizeof(void*)},
        {L"GeneralFileDownloadManager", TKIND_COCLASS, 2, sizeof(void*)},
        {L"GeneralFileDownloader", TKIND_COCLASS, 1, sizeof(void*)},
    };
    for (const auto& [name, kind, members, size] : types)
    {
        SCOPED_TRACE(ToUtf8(name));
        const CComPtr<ITypeInfo> info = Find(name);
        ASSERT_TRUE(info);
        const TYPEATTR attributes = AttributesOf(*info);
        EXPECT_EQ(attributes.typekind, kind);
        EXPECT_EQ(attributes.cVars + attributes.cImplTypes, members);
        EXPECT_EQ(attributes.cbSizeInstance, size);
    }
}
}  // namespace
