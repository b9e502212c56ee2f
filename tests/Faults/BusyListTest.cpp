#include "Faults/Image.h"
#include "Support/VideoTest.h"

namespace
{
UniqueHandle g_occupant;

// The other program lets go of the file when the save first waits for it, so nothing depends on timing.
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
}  // namespace
