#include "com/Md5.h"
#include "Faults/Image.h"
#include "Support/GameTest.h"
#include "Support/VideoTest.h"

namespace
{
UniqueHandle g_occupant;

// The other program lets go of the file when the DLL first waits for it, so nothing depends on timing.
void WINAPI LetGoInsteadOfSleeping(DWORD /*milliseconds*/)
{
    g_occupant.reset();
}

using BusyList = CVideoTest;

TEST_F(BusyList, IsSavedOnceTheOtherProgramLetsGo)
{
    PutList(ListItem("a"));
    Delete("a");
    Settle();
    RedirectImport(Module(), "Sleep", LetGoInsteadOfSleeping);
    g_occupant = AdoptHandle(CreateFileW(ListPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(g_occupant);

    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);
    g_occupant.reset();
    EXPECT_THAT(ContentOf(ListPath()), testing::Not(testing::HasSubstr("<item")));
}

using BusyInstaller = CGameTest;

TEST_F(BusyInstaller, IsCheckedOnceTheOtherProgramLetsGo)
{
    const std::string installer = ContentOf(BuiltFile(L"SampleInstaller.exe"));
    const CStringW keyId = UniqueKeyId(L"pc");
    Add({.keyId = keyId, .md5 = FromUtf8(Md5Of(installer))});
    Deliver(keyId, installer);
    RedirectImport(Module(), "Sleep", LetGoInsteadOfSleeping);
    g_occupant =
        AdoptHandle(CreateFileW(InstallerPath(keyId).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(g_occupant);

    Install(keyId);
    Settle();
    EXPECT_EQ(State(keyId), "INSTALLING");
}
}  // namespace
