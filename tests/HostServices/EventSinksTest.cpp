#include "HostServices/EventSinks.h"

#include "com/Variant.h"
#include "host/Control.h"
#include "Support/HostTest.h"
#include "TaskList/SinkConnection.h"

#include <gmock/gmock.h>

#include <cstring>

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
    void OnDownloadDelete(IDispatch* task) override { heard.emplace_back(task ? "delete task" : "delete"); }
    void OnTotalSpeed(long speed) override { Hear("speed", speed); }

    void Hear(const std::string& event, int64_t value) { heard.push_back(event + ' ' + std::to_string(value)); }

    std::vector<std::string> heard;
};

// Sends one event with one argument.
void Send(IDispatch* sink, DISPID id, VARIANT argument)
{
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    EXPECT_EQ(sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr), S_OK);
}

// An argument whose bytes beyond its value are not zero, so that a read of the wrong width or kind shows.
template <class Setter>
VARIANT Argument(VARTYPE type, Setter set)
{
    VARIANT argument;
    std::memset(&argument, 0xA5, sizeof argument);
    V_VT(&argument) = type;
    set(argument);
    return argument;
}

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

TEST_F(EventSinks, AnEventForAnotherInterfaceIsRefusedUnheard)
{
    CListener listener;
    CComVariant argument(7L);
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    for (IDispatch* sink : {listener.CPemloxTimerEvent::EventDispatch(), listener.CDownloadMgrEvent2::EventDispatch()})
    {
        EXPECT_EQ(sink->Invoke(1, IID_IDispatch, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
                  DISP_E_UNKNOWNINTERFACE);
        EXPECT_EQ(sink->Invoke(8, IID_IDispatch, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
                  DISP_E_UNKNOWNINTERFACE);
    }
    EXPECT_THAT(listener.heard, testing::IsEmpty());
}

TEST_F(EventSinks, AnIntegerIsReadAsItsOwnTypeInPlaceOrByReference)
{
    BYTE unsignedByte = 200;
    SHORT shortValue = -300;
    LONG longValue = -70000;
    LONGLONG longLongValue = -8;
    const CComBSTR text(L"7");
    const struct
    {
        VARIANT argument;
        long heard;
    } cases[] = {
        {Argument(VT_I1, [](VARIANT& v) { V_I1(&v) = -5; }), -5},
        {Argument(VT_UI1, [](VARIANT& v) { V_UI1(&v) = 200; }), 200},
        {Argument(VT_I2, [](VARIANT& v) { V_I2(&v) = -300; }), -300},
        {Argument(VT_BOOL, [](VARIANT& v) { V_BOOL(&v) = VARIANT_TRUE; }), -1},
        {Argument(VT_UI4, [](VARIANT& v) { V_UI4(&v) = 0xFFFFFFFE; }), -2},
        {Argument(VT_UI1 | VT_BYREF, [&](VARIANT& v) { V_UI1REF(&v) = &unsignedByte; }), 200},
        {Argument(VT_I2 | VT_BYREF, [&](VARIANT& v) { V_I2REF(&v) = &shortValue; }), -300},
        {Argument(VT_I4 | VT_BYREF, [&](VARIANT& v) { V_I4REF(&v) = &longValue; }), -70000},
        {Argument(VT_I8 | VT_BYREF, [&](VARIANT& v) { V_I8REF(&v) = &longLongValue; }), -8},
        {Argument(VT_I4 | VT_BYREF, [](VARIANT& v) { V_I4REF(&v) = nullptr; }), 0},
        {Argument(VT_BSTR, [&](VARIANT& v) { V_BSTR(&v) = text.Get(); }), 0},
        {Argument(VT_R8, [](VARIANT& v) { V_R8(&v) = 3.7; }), 0},
        {Argument(VT_ERROR, [](VARIANT& v) { V_ERROR(&v) = DISP_E_PARAMNOTFOUND; }), 0},
    };
    for (const auto& [argument, heard] : cases)
    {
        CListener listener;
        Send(listener.CPemloxTimerEvent::EventDispatch(), 1, argument);
        EXPECT_THAT(listener.heard, ElementsAre("timer " + std::to_string(heard)))
            << "VARTYPE 0x" << std::hex << V_VT(&argument);
    }
}

TEST_F(EventSinks, AStringOrAnObjectMayComeByReference)
{
    CListener listener;
    const CComBSTR key(L"Key");
    BSTR keyHeld = key.Get();
    IDispatch* task = listener.CPemloxTimerEvent::EventDispatch();
    IDispatch* const settings = listener.CSetupShellEvent::EventDispatch();
    IDispatch* const downloads = listener.CDownloadMgrEvent2::EventDispatch();

    Send(settings, 1, Argument(VT_BSTR | VT_BYREF, [&](VARIANT& v) { V_BSTRREF(&v) = &keyHeld; }));
    Send(settings, 1, Argument(VT_BSTR | VT_BYREF, [](VARIANT& v) { V_BSTRREF(&v) = nullptr; }));
    Send(downloads, 4, Argument(VT_DISPATCH | VT_BYREF, [&](VARIANT& v) { V_DISPATCHREF(&v) = &task; }));
    Send(downloads, 4, Argument(VT_DISPATCH | VT_BYREF, [](VARIANT& v) { V_DISPATCHREF(&v) = nullptr; }));
    EXPECT_THAT(listener.heard, ElementsAre("setting Key", "setting ", "delete task", "delete"));
}
}  // namespace
