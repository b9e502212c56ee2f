#include "com/ConnectionPoint.h"
#include "com/EventSink.h"
#include "com/Object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using testing::ElementsAre;

constexpr IID kBellEvents = {1, 0, 0, {}};
constexpr IID kOtherEvents = {2, 0, 0, {}};
constexpr DISPID kRing = 1;

class CBell : public IConnectionPointContainerImpl, public CComObjectRootEx
{
public:
    COM_MAP(IConnectionPointContainer);

protected:
    explicit CBell(REFIID events = kBellEvents) : IConnectionPointContainerImpl(events) {}
};

class CListener : public IUnknown, public IDispEventSimpleImpl, public CComObjectRootEx
{
public:
    COM_MAP(IUnknown);

    using Handler = std::function<void(BSTR tune, long count)>;

protected:
    explicit CListener(Handler handler) : IDispEventSimpleImpl(kBellEvents, kEvents), m_handler(std::move(handler)) {}

private:
    static const Event kEvents[1];

    void OnRing(BSTR tune, long count) { m_handler(tune, count); }

    Handler m_handler;
};

const IDispEventSimpleImpl::Event CListener::kEvents[] = {On<&CListener::OnRing>(kRing)};

// Clears every argument that it is given, freeing its strings, as a sink that converts them in place would.
class CSpoiler final : public IDispatch
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        const bool known = iid == kBellEvents || iid == IID_IDispatch || iid == IID_IUnknown;
        *object = known ? static_cast<IDispatch*>(this) : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        for (UINT i = 0; i < parameters->cArgs; ++i)
            VariantClear(&parameters->rgvarg[i]);
        return S_OK;
    }
};

class Events : public testing::Test
{
protected:
    // Every test also shows that source and sinks let go of each other.
    void TearDown() override
    {
        m_spBell.Reset();
        EXPECT_EQ(GetModuleLockCount(), 0);
    }

    // The bell holds the only reference on the listener, which notes what it hears and then runs `reaction`.
    CListener* Listen(const std::string& name, const std::function<void()>& reaction = nullptr)
    {
        const auto listener = CComObject<CListener>::CreateInstance([this, name, reaction](BSTR tune, long count) {
            if (reaction)
                reaction();
            m_vecHeard.push_back(name + ":" + ToUtf8(tune) + ":" + std::to_string(count));
        });
        EXPECT_EQ(listener->DispEventAdvise(m_spBell.Get()), S_OK);
        return listener.Get();
    }

    CComPtr<CBell> m_spBell = CComObject<CBell>::CreateInstance();
    std::vector<std::string> m_vecHeard;
};

TEST_F(Events, ReachEverySinkInOrderWithTheirArguments)
{
    Listen("a");
    Listen("b");
    EXPECT_EQ(m_spBell->Fire(kRing, L"ding", 3L), S_OK);
    EXPECT_THAT(m_vecHeard, ElementsAre("a:ding:3", "b:ding:3"));
}

TEST_F(Events, EachSinkHasArgumentsOfItsOwn)
{
    CSpoiler spoiler;
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ASSERT_EQ(m_spBell->FindConnectionPoint(kBellEvents, point.Put()), S_OK);
    ASSERT_EQ(point->Advise(&spoiler, &cookie), S_OK);
    Listen("a");

    m_spBell->Fire(kRing, L"ding", 3L);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_THAT(m_vecHeard, ElementsAre("a:ding:3"));
}

TEST_F(Events, MissingAndMistypedArgumentsReadAsZeroAndUnknownEventsPass)
{
    Listen("a");
    m_spBell->Fire(kRing, L"ding");
    m_spBell->Fire(kRing, 7L, 3L);
    EXPECT_EQ(m_spBell->Fire(kRing + 1), S_OK);
    EXPECT_THAT(m_vecHeard, ElementsAre("a:ding:0", "a::3"));
}

TEST_F(Events, ASinkMayUnadviseItselfAndOthersFromInsideOne)
{
    CListener* first = nullptr;
    CListener* second = nullptr;
    first = Listen("a", [&] {
        first->DispEventUnadvise(m_spBell.Get());
        second->DispEventUnadvise(m_spBell.Get());
    });
    second = Listen("b");
    Listen("c");

    m_spBell->Fire(kRing, L"ding", 1L);
    m_spBell->Fire(kRing, L"dong", 2L);
    EXPECT_THAT(m_vecHeard, ElementsAre("a:ding:1", "c:ding:1", "c:dong:2"));
}

TEST_F(Events, ASinkMayReleaseTheSourceFromInsideOne)
{
    Listen("a", [&] { m_spBell.Reset(); });
    Listen("b");
    m_spBell->Fire(kRing, L"ding", 1L);
    EXPECT_THAT(m_vecHeard, ElementsAre("a:ding:1", "b:ding:1"));
}

TEST_F(Events, ASinkHasOneSourceAtATimeAndOnlyOfItsOwnKind)
{
    const CComPtr<CListener> listener = Listen("a");
    EXPECT_EQ(listener->DispEventAdvise(m_spBell.Get()), E_FAIL);
    EXPECT_EQ(listener->DispEventUnadvise(m_spBell.Get()), S_OK);
    EXPECT_EQ(listener->DispEventUnadvise(m_spBell.Get()), CONNECT_E_NOCONNECTION);

    EXPECT_EQ(listener->DispEventAdvise(CComObject<CBell>::CreateInstance(kOtherEvents).Get()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(listener->IsAdvised());
}
}  // namespace
