#include "Support/ProductFile.h"
#include "Support/VideoTest.h"

namespace
{
using namespace testing;

using Unloading = CVideoTest;

// The proxy keeps the listener that it was given until the process ends, and may call it long after its transfer was
// stopped.
TEST_F(Unloading, LeavesTheDllToTheProxyThatHasItsListener)
{
    int transfer = 0;
    {
        const UniqueModule dll(LoadLibraryW(GetProductPath().c_str()));
        CComPtr<IDownloadManager2> manager;
        ASSERT_HRESULT_SUCCEEDED(
            CreateFromModule(dll.get(), CLSID_DownloadManager2, IID_IDownloadManager2, manager.PutVoid()));
        const VideoToAdd video("a");
        tagDOWN_TASK record = video.Record();
        manager->AddTasks(&record, 1, nullptr);
        Settle();
        transfer = TransferOf("a");
        manager->StopAll();
    }
    ASSERT_NE(transfer, 0);
    EXPECT_TRUE(GetModuleHandleW(GetProductPath().c_str()));

    host::ReportProgress(transfer, {.downloaded = 1, .total = kVideoSize});
    host::FinishTransfer(transfer);
    Settle();
    EXPECT_THAT(host::LoggedLines("Unexpected task id found"), SizeIs(2));
}
}  // namespace
