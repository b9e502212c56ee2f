#pragma once

#include "com/ComPtr.h"
#include "com/String.h"
#include "DownloadMgr.h"

// A game's state as web pages are told it. Everything is read through the manager's COM interface, on the main thread.
// A task that is only flagged deleted is found too.
namespace webinterface
{

// The values of a task's FileDownloadType.
inline constexpr ULONG kMobileGame = 2;
inline constexpr ULONG kPcGame = 3;

enum GameDownloadState : int
{
    kGameNoTask = 0,
    kGameInProgress = 1,
    kGameDownloaded = 2,
    kGamePaused = 3,
    kGameStopped = 4,
};

enum GameInstallState : int
{
    kGameNotInstalled = 0,
    kGameInstalling = 1,
    kGameInstalled = 2,
};

// The process's one manager; null when it cannot be made.
CComPtr<IGeneralFileDownloadManager> GetGeneralFileManager();

// Null without such a task.
CComPtr<IGeneralFileDownloader> GetGeneralFileDownloader(CStringView keyId);

// A task that is flagged deleted exists only for search.
bool IsGameDownloadExist(CStringView keyId, bool onlyForSearch);

GameDownloadState GetGameDownloadState(CStringView keyId);
GameInstallState GetGameInstallState(CStringView keyId);

// From 0 to 1.
double GetGameDownloadProgress(CStringView keyId);

// False while a mobile game is at a step that the user cannot interrupt.
bool IsGameIdle(CStringView keyId);

// One of a task's text properties, such as &IGeneralFileDownloader::get_DownloadErrMsg; null without such a task.
CComBSTR GetGameText(CStringView keyId, HRESULT (STDMETHODCALLTYPE IGeneralFileDownloader::*getter)(BSTR*));

// Whether the status is COMPLETED or one of those of the installation that follows it.
bool IsDownloadedStatus(GENERAL_FILE_DOWNLOAD_STATUS status);

// Whether a mobile game's StageId says that the emulator is being set up.
bool IsLoadingStage(ULONG stageId);

}  // namespace webinterface
