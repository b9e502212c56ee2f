#include "Include/WebInterface/GameState.h"

#include "HostServices/SiblingModules.h"

#include <algorithm>

namespace webinterface
{
namespace
{
using Task = CComPtr<IGeneralFileDownloader>;

constexpr ULONG kFirstLoadingStage = 2028;
constexpr ULONG kLastLoadingStage = 2030;
constexpr double kPercent = 100.0;

// A missing task reads as 0, and so does a size that the task leaves unwritten.
template <class Value>
Value Read(const Task& task, HRESULT (STDMETHODCALLTYPE IGeneralFileDownloader::*getter)(Value*))
{
    Value value{};
    if (task)
        (task.Get()->*getter)(&value);
    return value;
}

ULONG TypeOf(const Task& task)
{
    return Read(task, &IGeneralFileDownloader::get_FileDownloadType);
}

GENERAL_FILE_DOWNLOAD_STATUS StatusOf(const Task& task)
{
    return Read(task, &IGeneralFileDownloader::get_DownloadStatus);
}

bool IsDownloaded(const Task& task)
{
    if (TypeOf(task) == kPcGame)
        return Read(task, &IGeneralFileDownloader::IsDownloadFileValid);
    return TypeOf(task) == kMobileGame && IsDownloadedStatus(StatusOf(task));
}

GameDownloadState GetUnfinishedState(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    switch (status)
    {
    case GENERAL_FILE_DOWNLOAD_STATUS_PAUSED:
        return kGamePaused;
    case GENERAL_FILE_DOWNLOAD_STATUS_NONE:
    case GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED:
    case GENERAL_FILE_DOWNLOAD_STATUS_FAILED:
    case GENERAL_FILE_DOWNLOAD_STATUS_REDOWNLOAD:
    case GENERAL_FILE_DOWNLOAD_STATUS_CANCEL_EMUALATOR_UPDATE:
    case GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOAD_CANCEL_UAC:
    case GENERAL_FILE_DOWNLOAD_STATUS_UNIST_EMULATOR_WHEN_APK_DL:
    case GENERAL_FILE_DOWNLOAD_STATUS_UNIST_EMULATOR_WHEN_APK_DL_END:
        return kGameStopped;
    default:
        return kGameInProgress;
    }
}

double GetPcGameProgress(const Task& task)
{
    const uint64_t total = Read(task, &IGeneralFileDownloader::get_FileSize);
    const uint64_t downloaded = Read(task, &IGeneralFileDownloader::get_DownloadedSize);
    return total == 0 ? 0 : static_cast<double>(downloaded) / static_cast<double>(total);
}

// In whole percents, within the window that the current stage fills.
double GetMobileGameProgress(const Task& task)
{
    const ULONG start = Read(task, &IGeneralFileDownloader::get_StartProgress);
    const ULONG width = Read(task, &IGeneralFileDownloader::get_EndProgress) - start;
    const uint64_t total = Read(task, &IGeneralFileDownloader::get_DeltaTotalSize);
    const uint64_t downloaded = std::min(Read(task, &IGeneralFileDownloader::get_DeltaDownloadSize), total);
    return static_cast<double>(start + (total == 0 ? 0 : width * downloaded / total)) / kPercent;
}
}  // namespace

CComPtr<IGeneralFileDownloadManager> GetGeneralFileManager()
{
    return CreateComObjectFromDll<IGeneralFileDownloadManager>(L"PemloxDownload.dll", CLSID_GeneralFileDownloadManager);
}

CComPtr<IGeneralFileDownloader> GetGeneralFileDownloader(CStringView keyId)
{
    Task task;
    if (const auto manager = GetGeneralFileManager())
        manager->GetFileDownloadByKeyid(CComBSTR(keyId).Get(), TRUE, task.Put());
    return task;
}

bool IsGameDownloadExist(CStringView keyId, bool onlyForSearch)
{
    long exists = FALSE;
    if (const auto manager = GetGeneralFileManager())
        manager->IsDownloadExist(CComBSTR(keyId).Get(), onlyForSearch, &exists);
    return exists;
}

GameDownloadState GetGameDownloadState(CStringView keyId)
{
    if (!IsGameDownloadExist(keyId, true))
        return kGameNoTask;

    const Task task = GetGeneralFileDownloader(keyId);
    if (Read(task, &IGeneralFileDownloader::IsInstallComplete))
        return kGameDownloaded;
    if (Read(task, &IGeneralFileDownloader::get_DeleteFlag) == TRUE)
        return kGameNoTask;
    return IsDownloaded(task) ? kGameDownloaded : GetUnfinishedState(StatusOf(task));
}

GameInstallState GetGameInstallState(CStringView keyId)
{
    const Task task = GetGeneralFileDownloader(keyId);
    if (Read(task, &IGeneralFileDownloader::IsInstallComplete))
        return kGameInstalled;

    const bool installing = (TypeOf(task) == kPcGame && Read(task, &IGeneralFileDownloader::IsInstallProcRunning)) ||
                            (TypeOf(task) == kMobileGame && StatusOf(task) == GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING);
    return installing ? kGameInstalling : kGameNotInstalled;
}

double GetGameDownloadProgress(CStringView keyId)
{
    const Task task = GetGeneralFileDownloader(keyId);
    if (TypeOf(task) == kPcGame)
        return std::min(GetPcGameProgress(task), 1.0);
    return TypeOf(task) == kMobileGame ? GetMobileGameProgress(task) : 0;
}

bool IsGameIdle(CStringView keyId)
{
    const Task task = GetGeneralFileDownloader(keyId);
    if (TypeOf(task) != kMobileGame)
        return true;
    if (StatusOf(task) == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING)
        return !IsLoadingStage(Read(task, &IGeneralFileDownloader::get_StageId));
    return StatusOf(task) != GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING;
}

CComBSTR GetGameText(CStringView keyId, HRESULT (STDMETHODCALLTYPE IGeneralFileDownloader::*getter)(BSTR*))
{
    CComBSTR text;
    text.Attach(Read(GetGeneralFileDownloader(keyId), getter));
    return text;
}

bool IsDownloadedStatus(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    return status == GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED || status == GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING ||
           status == GENERAL_FILE_DOWNLOAD_STATUS_INSTALL_FAIL ||
           status == GENERAL_FILE_DOWNLOAD_STATUS_INSTALL_COMPLETE;
}

bool IsLoadingStage(ULONG stageId)
{
    return stageId >= kFirstLoadingStage && stageId <= kLastLoadingStage;
}

}  // namespace webinterface
