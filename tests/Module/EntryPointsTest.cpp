#include "com/ClassFactory.h"
#include "com/Handle.h"
#include "DownloadMgr.h"
#include "Support/ProductFile.h"

#include <gtest/gtest.h>

namespace
{
TEST(EntryPoints, RefuseTheClassesThatAreNotCreatable)
{
    constexpr CLSID kRegistered = {0xAD903981, 0x47E5, 0x4C3A, {0x99, 0x6F, 0xCD, 0xEC, 0xBD, 0xF0, 0xCA, 0x61}};
    const UniqueModule product(LoadLibraryW(GetProductPath().c_str()));
    ASSERT_TRUE(product);
    const auto getClassObject = GetExport<decltype(DllGetClassObject)>(product.get(), "DllGetClassObject");

    for (const CLSID& clsid : {CLSID_GeneralFileDownloader, kRegistered, CLSID_NULL})
    {
        void* object = &object;
        EXPECT_EQ(getClassObject(clsid, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(getClassObject(CLSID_DownloadManager2, IID_IClassFactory, nullptr), E_POINTER);
}

TEST(EntryPoints, AnUnusedDllReallyUnloads)
{
    UniqueModule product(LoadLibraryW(GetProductPath().c_str()));
    ASSERT_TRUE(product);
    EXPECT_EQ(GetExport<decltype(DllCanUnloadNow)>(product.get(), "DllCanUnloadNow")(), S_OK);

    product.reset();
    EXPECT_EQ(GetModuleHandleW(GetProductPath().c_str()), nullptr);
}
}  // namespace
