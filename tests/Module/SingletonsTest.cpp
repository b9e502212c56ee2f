#include "com/Variant.h"
#include "DownloadMgr.h"
#include "Support/HostTest.h"

namespace
{
struct CreatableClass
{
    const CLSID& clsid;
    const IID& iid;
    const wchar_t* member;  // One that a script can call without arguments.
    DISPID memberId;
};

const CreatableClass kClasses[] = {
    {CLSID_DownloadManager2, IID_IDownloadManager2, L"StopAll", 12},
    {CLSID_VideoDownloader2, IID_IVideoDownloader2, L"DownloadStatus", 9},
    {CLSID_GeneralFileDownloadManager, IID_IGeneralFileDownloadManager, L"StopAll", 2},
};

class Singletons : public CHostTest
{
protected:
    CComPtr<IClassFactory> Factory(REFCLSID clsid)
    {
        const auto getClassObject = Export<decltype(DllGetClassObject)>("DllGetClassObject");
        CComPtr<IClassFactory> factory;
        EXPECT_EQ(getClassObject(clsid, IID_IClassFactory, factory.PutVoid()), S_OK);
        return factory;
    }

    HRESULT CanUnloadNow() { return Export<decltype(DllCanUnloadNow)>("DllCanUnloadNow")(); }
};

TEST_F(Singletons, EveryCreationOfAClassYieldsItsOneObject)
{
    for (const CreatableClass& served : kClasses)
    {
        SCOPED_TRACE(&served - kClasses);
        const CComPtr<IUnknown> first = Create<IUnknown>(served.clsid);
        const CComPtr<IClassFactory> factory = Factory(served.clsid);
        ASSERT_TRUE(first && factory);
        EXPECT_TRUE(factory == Factory(served.clsid));

        CComPtr<IDispatch> second;
        EXPECT_EQ(factory->CreateInstance(nullptr, served.iid, second.PutVoid()), S_OK);
        EXPECT_TRUE(IsSameComObject(first.Get(), second.Get()));
        EXPECT_EQ(factory->CreateInstance(first.Get(), IID_IUnknown, second.PutVoid()), CLASS_E_NOAGGREGATION);
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IStream, second.PutVoid()), E_NOINTERFACE);
    }
}

TEST_F(Singletons, AnswerScriptsByNameWithoutBeingRegistered)
{
    for (const CreatableClass& served : kClasses)
    {
        SCOPED_TRACE(&served - kClasses);
        const CComPtr<IDispatch> object = Create<IDispatch>(served.clsid);
        ASSERT_TRUE(object);

        const CComBSTR member(served.member);
        BSTR name = member.Get();
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        EXPECT_EQ(id, served.memberId);

        DISPPARAMS none{};
        CComVariant result;
        EXPECT_EQ(object->Invoke(id, IID_IDispatch, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none,
                                 &result, nullptr, nullptr),
                  DISP_E_UNKNOWNINTERFACE);
        EXPECT_HRESULT_SUCCEEDED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT,
                                                DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &result, nullptr,
                                                nullptr));
    }
}

// The managers never get this far: the host's event sources hold them.
TEST_F(Singletons, OneThatNobodyHoldsKeepsItsStateButDoesNotLockTheDll)
{
    constexpr ULONG kTimestamp = 42;
    auto task = Create<IVideoDownloader2>(CLSID_VideoDownloader2);
    ASSERT_TRUE(task);
    task->put_AddTimestamp(kTimestamp);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    task.Reset();
    EXPECT_EQ(CanUnloadNow(), S_OK);

    ULONG timestamp = 0;
    Create<IVideoDownloader2>(CLSID_VideoDownloader2)->get_AddTimestamp(&timestamp);
    EXPECT_EQ(timestamp, kTimestamp);
}
}  // namespace
