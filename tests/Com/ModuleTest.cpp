/*
 * Checks the COM module's entry points with one singleton class that logs its life as "construct",
 * "term" and "release" in g_life. The fixture owns a CTestModule, asks it for a class factory and
 * creates the object through that factory; the tests then compare the log, the lock state or the
 * HRESULT. Nothing here clears g_life or resets g_construction, so the exact lists hold only in a
 * process whose log starts empty.
 */
#include "com/Module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace
{
using testing::ElementsAre;

constexpr CLSID kClassId = {1, 0, 0, {}};

// What FinalConstruct returns; a test sets it to make the creation of the singleton fail.
HRESULT g_construction = S_OK;
std::vector<std::string> g_life;

class CSingleton : public IUnknown, public CComObjectRootEx
{
public:
    COM_MAP(IUnknown);

    void OnModuleTerm(TermReason /*reason*/) override { g_life.emplace_back("term"); }

protected:
    HRESULT FinalConstruct() override
    {
        g_life.emplace_back("construct");
        return g_construction;
    }

    // The reference taken here must not start a second destruction.
    void FinalRelease() override
    {
        const CComPtr<IUnknown> self(this);
        g_life.emplace_back("release");
    }
};

class CTestModule : public CAtlDllModuleT<CTestModule>
{
public:
    static constexpr GUID kAppId = {};
    static constexpr const wchar_t* kAppIdScript = L"MISSING";

    static std::vector<ObjectMapEntry> ObjectMap() { return {ObjectMapEntry::Singleton<CSingleton>(kClassId)}; }
};

class ComModule : public testing::Test
{
protected:
    CComPtr<IClassFactory> Factory()
    {
        CComPtr<IClassFactory> factory;
        EXPECT_EQ(m_module->DllGetClassObject(kClassId, IID_IClassFactory, factory.PutVoid()), S_OK);
        return factory;
    }

    // Gives an empty pointer when the creation fails, so a caller that expects an error can also
    // check that no object came back.
    CComPtr<IUnknown> Create(HRESULT expected = S_OK)
    {
        CComPtr<IUnknown> object;
        EXPECT_EQ(Factory()->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), expected);
        return object;
    }

    // Held by pointer so that a test can destroy the module before it reads the log.
    std::unique_ptr<CTestModule> m_module = std::make_unique<CTestModule>();
};

TEST_F(ComModule, RacingCallersShareOneObjectAndLoseNoReference)
{
    constexpr int kRounds = 2000;
    // Each thread writes to its own element only, so the vector needs no lock.
    std::vector<CComPtr<IUnknown>> objects(4);
    {
        std::vector<std::jthread> threads;
        threads.reserve(objects.size());
        for (CComPtr<IUnknown>& object : objects)
        {
            threads.emplace_back([&] {
                // Each assignment drops the reference of the round before, so 4 threads make 8000
                // creations and 7996 releases that compete for one count.
                for (int round = 0; round < kRounds; ++round)
                    object = Create();
            });
        }
    }
    EXPECT_THAT(objects, testing::Each(objects.front()));

    objects.clear();
    EXPECT_THAT(g_life, ElementsAre("construct"));
    // The module's own cache still holds the object here, but must not count as a lock.
    EXPECT_EQ(GetModuleLockCount(), 0);
}

// Replies and callbacks take and drop references on threads of their own.
TEST_F(ComModule, CountsTheReferencesThatOtherThreadsTakeAndDrop)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 1000000;
    CComPtr<IUnknown> object = Create();
    {
        // Makes all 8 threads begin together, so that their rounds overlap.
        std::latch started(kThreads);
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int thread = 0; thread < kThreads; ++thread)
        {
            threads.emplace_back([&] {
                started.arrive_and_wait();
                // The copy lives for one round: it takes a reference and drops it at once. A
                // single lost update would leave a wrong count for the two DllCanUnloadNow checks
                // below.
                for (int round = 0; round < kRounds; ++round)
                    const CComPtr<IUnknown> copy(object);
            });
        }
    }
    EXPECT_EQ(CTestModule::DllCanUnloadNow(), S_FALSE);
    object.Reset();
    EXPECT_EQ(CTestModule::DllCanUnloadNow(), S_OK);
    EXPECT_THAT(g_life, ElementsAre("construct"));
}

TEST_F(ComModule, IsLockedByItsCallersButNotByItsOwnCache)
{
    CComPtr<IUnknown> object = Create();
    EXPECT_EQ(CTestModule::DllCanUnloadNow(), S_FALSE);
    object.Reset();
    EXPECT_EQ(CTestModule::DllCanUnloadNow(), S_OK);

    // The factory pointer is gone by the end of this line, so the S_FALSE below comes from the
    // lock and not from a reference.
    Factory()->LockServer(TRUE);
    EXPECT_EQ(CTestModule::DllCanUnloadNow(), S_FALSE);
    Factory()->LockServer(FALSE);
    EXPECT_EQ(CTestModule::DllCanUnloadNow(), S_OK);
}

TEST_F(ComModule, AFailedCreationStaysFailed)
{
    g_construction = E_ACCESSDENIED;
    EXPECT_FALSE(Create(E_ACCESSDENIED));
    // Construction would succeed now, but the first result is kept and returned again.
    g_construction = S_OK;
    EXPECT_FALSE(Create(E_ACCESSDENIED));
    EXPECT_EQ(CTestModule::DllCanUnloadNow(), S_OK);
}

TEST_F(ComModule, RefusesBadRequests)
{
    CComPtr<IUnknown> object;
    EXPECT_EQ(m_module->DllGetClassObject(kClassId, IID_IDispatch, object.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(Factory()->CreateInstance(nullptr, IID_IDispatch, object.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(Factory()->CreateInstance(Create().Get(), IID_IUnknown, object.PutVoid()), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(Factory()->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_HRESULT_FAILED(m_module->DllRegisterServer());
}

TEST_F(ComModule, UnloadingReleasesTheSingletonAndMakesNoOther)
{
    Create();
    m_module->Term(TermReason::Unload);
    // The factory can still be had after Term; it is CreateInstance that refuses.
    EXPECT_FALSE(Create(CO_E_SERVER_STOPPING));
    EXPECT_THAT(g_life, ElementsAre("construct", "term", "release"));
}

TEST_F(ComModule, ProcessExitTellsTheSingletonButFreesNothing)
{
    Create();
    m_module->Term(TermReason::ProcessExit);
    // Even the module's destruction must not add "release" after a ProcessExit.
    m_module.reset();
    EXPECT_THAT(g_life, ElementsAre("construct", "term"));
}
}  // namespace
