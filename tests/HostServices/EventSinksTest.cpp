#include "HostServices/EventSinks.h"

#include "com/Variant.h"
#include "host/Control.h"
#include "Support/HostTest.h"
#include "TaskList/SinkConnection.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

using EventSinks = CHostTest;

struct CListener : CPemloxTimerEvent, CPemloxCommandEvent, CPemloxAppLoginEvent, CSetupShellEvent, CDownloadMgrEvent2
{
    void OnTimer(long timerId) override { Hear("timer", timerId); }
    void OnNetConnectionChanged(VARIANT_BOOL offline) override { Hear("offline", offline != VARIANT_FALSE); }
    void OnLoginStateChange(ULONG state, void*) override { Hear("login", state); }
    void OnVipStateChange(ULONG state) override { Hear("vip", state != 0); }
    void OnSettingEvent1(BSTR key) override { heard.push_back("setting " + ToUtf8(key)); }
    void OnDownloadDelete(IDispatch*) override { heard.emplace_back("delete"); }
    void OnTotalSpeed(long speed) override { Hear("speed", speed); }

    void Hear(const std::string& event, int64_t value) { heard.push_back(event + ' ' + std::to_string(value)); }

    std::vector<std::string> heard;
};

TEST_F(EventSinks, OneOwnerHearsEveryHostSourceUntilItUnadvises)
{
    CListener listener;
    CComPtr<IPemloxTimer> timer;
    ULONG timerId = 0;
    ASSERT_HRESULT_SUCCEEDED(host::CommandSource()->CreateHostTimer(timer.Put()));
    timer->StartTimer(1000, &timerId);
    const auto fireAll = [] {
        Advance(1000);
        host::FireNetworkChanged(false);
        host::FireLoginChanged(false);
        host::FireVipChanged(true);
        host::FireSettingChanged(L"Key");
    };

    EXPECT_EQ(listener.CPemloxTimerEvent::DispEventAdvise(timer.Get()), S_OK);
    EXPECT_EQ(listener.AdviseCommand(host::CommandSource().Get()), S_OK);
    EXPECT_EQ(listener.CPemloxAppLoginEvent::DispEventAdvise(host::LoginSource().Get()), S_OK);
    EXPECT_EQ(listener.CSetupShellEvent::DispEventAdvise(host::SettingSource().Get()), S_OK);
    fireAll();

    EXPECT_EQ(listener.CPemloxTimerEvent::DispEventUnadvise(timer.Get()), S_OK);
    EXPECT_EQ(listener.UnadviseCommand(host::CommandSource().Get()), S_OK);
    EXPECT_EQ(listener.CPemloxAppLoginEvent::DispEventUnadvise(host::LoginSource().Get()), S_OK);
    EXPECT_EQ(listener.CSetupShellEvent::DispEventUnadvise(host::SettingSource().Get()), S_OK);
    fireAll();

    EXPECT_THAT(listener.heard,
                ElementsAre("timer " + std::to_string(timerId), "offline 1", "login 0", "vip 1", "setting Key"));
}

TEST_F(EventSinks, ARefusalIsLoggedAndStillEntersTheHostsBookkeeping)
{
    CListener listener;
    CSinkConnection<CPemloxTimerEvent, IPemloxSetting> connection(listener, L"COwner", L"CPemloxTimerEvent");

    EXPECT_TRUE(connection.Connect(host::SettingSource()));
    EXPECT_THAT(host::LoggedLines(),
                ElementsAre(testing::EndsWith("COwner::CPemloxTimerEvent advise failed, hr=0x80040200")));
    EXPECT_THAT(host::AdviseBalance(), ElementsAre(testing::Pair("COwner::CPemloxTimerEvent", 1)));
    connection.Disconnect();
    EXPECT_THAT(host::AdviseBalance(), testing::IsEmpty());
}

TEST_F(EventSinks, TheManagersEventsGoByIdAndUnknownOnesAreIgnored)
{
    CListener listener;
    for (DISPID id = 1; id <= 14; ++id)
    {
        CComVariant argument(id);
        DISPPARAMS parameters{&argument, nullptr, 1, 0};
        EXPECT_EQ(listener.CDownloadMgrEvent2::EventDispatch()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters,
                                                                       nullptr, nullptr, nullptr),
                  S_OK);
    }
    EXPECT_THAT(listener.heard, ElementsAre("delete", "speed 8"));
}
}  // namespace
