/*
 * Opens the two download managers, copies their task lists into vectors of owning pointers and
 * provides the waits that the clients and commands are built on. A vector is a snapshot: tasks
 * added later appear only in a new one.
 */
#include "host/PemloxHost/Product.h"

#include "host/Core/Threads.h"
#include "Ostrel/ComSupport.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

namespace
{
template <class Manager>
CComPtr<Manager> Open(REFCLSID clsid)
{
    CComPtr<Manager> manager;
    const HRESULT result =
        FileCoCreateInstance(L"PemloxDownload.dll", clsid, nullptr, CLSCTX_ALL, __uuidof(Manager), manager.PutVoid());
    // Throwing here lets callers use the returned pointer without a check. The cast makes the code
    // print as 0x80004005, say, and not as a negative number.
    if (FAILED(result))
        throw std::runtime_error(fmt::format("PemloxDownload.dll gave no manager ({:#x})", static_cast<ULONG>(result)));
    return manager;
}
}  // namespace

CComPtr<IDownloadManager2> OpenVideoManager()
{
    return Open<IDownloadManager2>(CLSID_DownloadManager2);
}

CComPtr<IGeneralFileDownloadManager> OpenGameManager()
{
    return Open<IGeneralFileDownloadManager>(CLSID_GeneralFileDownloadManager);
}

std::vector<CComPtr<IVideoDownloader2>> VideosOf(IDownloadManager2& manager)
{
    // A failed count reads as 0 and gives an empty list.
    std::vector<CComPtr<IVideoDownloader2>> videos(Get(manager, &IDownloadManager2::GetDownloadCount));
    for (ULONG index = 0; index < videos.size(); ++index)
        manager.EnumDownloadListItem(index, videos[index].Put());
    return videos;
}

std::vector<CComPtr<IGeneralFileDownloader>> GamesOf(IGeneralFileDownloadManager& manager)
{
    ULONG count = 0;
    IGeneralFileDownloader** array = nullptr;
    manager.GetNotDeletedDownloadList(&count, &array);
    // Frees the array but not the references in it, even if building the vector throws.
    const std::unique_ptr<IGeneralFileDownloader*[]> owner(array);

    std::vector<CComPtr<IGeneralFileDownloader>> games(count);
    // Attach takes over the reference that came with the array without adding another, so each is
    // released exactly once, by the vector.
    for (ULONG index = 0; index < count; ++index)
        games[index].Attach(array[index]);
    return games;
}

void PumpUntil(const std::function<bool()>& condition)
{
    // host::PumpUntil can come back with false before the condition holds, so it is called again
    // until it does not.
    for (bool holds = false; !holds;)
        holds = host::PumpUntil(condition);
}

void PumpUntilDone(const std::function<bool()>& hasEnded)
{
    // hasEnded is asked only when no posted work is left, so it sees the state after that work has
    // run.
    PumpUntil([&] { return host::IsIdle() && hasEnded(); });
}
