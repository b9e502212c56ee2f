#include "HostServices/SiblingModules.h"

#include "host/Control.h"
#include "HostServices/HostEvents.h"
#include "HostServices/UserData.h"
#include "Support/HostTest.h"
#include "Support/TestFiles.h"
#include "Tarvic/HostEvent.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;
using testing::EndsWith;

using SiblingModules = CHostTest;

TEST_F(SiblingModules, AreFoundByNameOrByPathAndFailPlainlyOtherwise)
{
    EXPECT_TRUE(CreateComObjectFromDll<IUserData>(kUserDataModule, CLSID_UserData));
    EXPECT_TRUE(CreateComObjectFromDll<IUserData>(BuiltFile(kUserDataModule).c_str(), CLSID_UserData));

    void* object = this;
    const auto create = [&](const CStringW& dll, REFCLSID clsid) {
        return CreateComObjectFromDll(dll.c_str(), clsid, nullptr, 0, IID_IUnknown, &object);
    };
    EXPECT_EQ(create(L"Missing.dll", CLSID_UserData), E_FAIL);
    EXPECT_EQ(create(HomePath(), CLSID_UserData), E_FAIL);
    EXPECT_EQ(object, this);

    PutFile(HomePath(L"Broken.dll"), "not a module");
    EXPECT_EQ(create(HomePath(L"Broken.dll"), CLSID_UserData), E_FAIL);
    EXPECT_EQ(create(kUserDataModule, CLSID_HostEvent), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(SiblingModules, AUserIsAVipByLevelOrByType)
{
    const std::tuple<int, const wchar_t*, bool> cases[] = {
        {0, L"0", false}, {1, L"0", true}, {0, L"2", true}, {-1, L"22", false}};
    for (const auto& [level, type, vip] : cases)
    {
        host::SetNumber(host::kVipLevel, level);
        host::Set(host::kUserType, type);
        EXPECT_EQ(webinterface::IsVipUser(), vip) << level;
    }
}

TEST_F(SiblingModules, WithoutUserDataNobodyIsAVip)
{
    host::SetNumber(host::kVipLevel, 1);
    host::SetAvailable(kUserDataModule, false);
    EXPECT_FALSE(webinterface::IsVipUser());
    EXPECT_EQ(webinterface::GetUserType().Get(), nullptr);
}

TEST_F(SiblingModules, AnEventIsLoggedAndReachesTheHostWhileItsModuleIsThere)
{
    webinterface::pemloxEvent::NotifyObservers(L"first", L"{}");
    host::SetAvailable(kHostEventModule, false);
    webinterface::pemloxEvent::NotifyObservers(L"second", nullptr);

    EXPECT_THAT(host::Recorded().notifications, ElementsAre(host::Notification{"first", "{}"}));
    EXPECT_THAT(host::LoggedLines(),
                ElementsAre(EndsWith("[webinterface::pemloxEvent::NotifyObservers]event=first,param={}"),
                            EndsWith("event=second,param=")));
}

TEST_F(SiblingModules, AreNotCalledOnceTheProcessIsExiting)
{
    host::SetNumber(host::kVipLevel, 1);
    ASSERT_TRUE(webinterface::IsVipUser());

    MarkModuleTerminating(TermReason::ProcessExit);
    webinterface::pemloxEvent::NotifyObservers(L"event", L"{}");
    EXPECT_FALSE(webinterface::IsVipUser());
    EXPECT_THAT(host::Recorded().notifications, testing::IsEmpty());
    EXPECT_THAT(host::LoggedLines(), testing::IsEmpty());
}
}  // namespace
