/*
 * Downloads and installs PC games through the general-file manager and prints what happens to
 * them. The constructor subscribes to the manager's events, which only print and note failures;
 * the waits decide by polling the manager and its tasks while they pump. DownloadAndInstall looks
 * the game up, adds it, waits for the download, starts the installer and waits again. The key id
 * names a game throughout, both in the manager and on its progress bar.
 */
#include "host/PemloxHost/GameClient.h"

#include "host/PemloxHost/Console.h"

#include <algorithm>

namespace
{
using Game = IGeneralFileDownloader;

constexpr ULONG kPcGame = 3;

CComPtr<Game> AsGame(IDispatch* task)
{
    return CComPtr(task).As<Game>();
}

void PrintNamed(std::string_view event, Game& game)
{
    PrintEvent(event, Get(game, &Game::get_KeyId), Get(game, &Game::get_ShowFileName));
}

bool HasStatus(Game& game, GENERAL_FILE_DOWNLOAD_STATUS status)
{
    return Get(game, &Game::get_DownloadStatus) == status;
}

// Returns false in every case, so that a caller can report and give up in one statement.
bool PrintInstallFailure(Game& game, std::string_view reason)
{
    PrintEvent("failed", Get(game, &Game::get_KeyId), Get(game, &Game::get_ShowFileName) + ": " + std::string(reason));
    return false;
}
}  // namespace

// The numbers are the ids under which this manager's events arrive. They differ from the video
// manager's: a download error is 4 here and 5 there.
const IDispEventSimpleImpl::Event CGameClient::kEvents[] = {
    On<&CGameClient::OnDownloadStart>(1), On<&CGameClient::OnDownloadComplete>(3), On<&CGameClient::OnDownloadErr>(4),
    On<&CGameClient::OnDownloadSpeed>(8), On<&CGameClient::OnInstallStart>(12),
};

CGameClient::CGameClient() : IDispEventSimpleImpl(DIID__IGeneralFileDownloadManagerEvents, kEvents)
{
    // The manager is open by now, because member initialisers run before this body. If opening it
    // throws, nothing has been subscribed.
    DispEventAdvise(m_spManager.Get());
}

CGameClient::~CGameClient()
{
    // Ends the subscription while the members still exist, so that no event reaches a destroyed
    // client.
    DispEventUnadvise(m_spManager.Get());
}

bool CGameClient::DownloadAndInstall(const host::GameOffer& offer)
{
    const CComBSTR keyId(offer.keyId);
    // A game that is known but not installed goes on to Add like a new one.
    if (const CComPtr<Game> known = Find(keyId); known && Get(*known, &Game::IsInstallComplete))
    {
        PrintNamed("up to date", *known);
        return true;
    }

    Add(offer);
    // This asks about the manager as a whole, so other downloads in its list prolong the wait too.
    PumpUntilDone([this] { return !Get(*m_spManager, &IGeneralFileDownloadManager::GetIsDownloading); });
    const CComPtr<Game> game = Find(keyId);
    // Nothing is printed here, since OnDownloadErr reports download errors itself.
    if (!game || !HasStatus(*game, GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED))
        return false;

    // No event tells that a PC game's installer has ended.
    m_spManager->InstallDownloader(keyId.Get());
    PumpUntilDone([&] { return !Get(*game, &Game::IsInstallProcRunning); });
    // The wait also ends if no installer ever ran. The status tells the two cases apart: it must
    // have moved from COMPLETED to INSTALLING.
    if (!HasStatus(*game, GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING))
        return PrintInstallFailure(*game, "the installer did not start");
    if (!Get(*game, &Game::IsInstallComplete))
        return PrintInstallFailure(*game, "the installer ended, but the game is not installed");
    PrintNamed("installed", *game);
    return true;
}

bool CGameClient::WaitForAll()
{
    const auto isInstalling = [](const CComPtr<Game>& game) { return Get(*game, &Game::IsInstallProcRunning) != 0; };
    // Both halves are needed, because a game may be installing when no download is left. The list
    // is read afresh at each check, so games added meanwhile count as well.
    PumpUntilDone([&] {
        return !Get(*m_spManager, &IGeneralFileDownloadManager::GetIsDownloading) &&
               std::ranges::none_of(GamesOf(*m_spManager), isInstalling);
    });
    return !m_bAnyFailed;
}

CComPtr<Game> CGameClient::Find(const CComBSTR& keyId)
{
    // Stays null when the manager has no such game, which DownloadAndInstall tests for.
    CComPtr<Game> game;
    m_spManager->GetFileDownloadByKeyid(keyId.Get(), FALSE, game.Put());
    return game;
}

void CGameClient::Add(const host::GameOffer& offer)
{
    // Owns the strings that the record merely points to, so it must outlive the AddTask call.
    std::vector<CComBSTR> texts;
    const auto text = [&texts](CStringView value) { return texts.emplace_back(value).Get(); };

    tagFILE_DOWN_TASK record{};
    record.strKeyId = text(offer.keyId);
    record.strFileUrl = text(offer.url);
    record.strShowFileName = text(offer.name);
    record.strFileMd5 = text(offer.md5);
    // The offer gives only the key and the value; the root is fixed here. SampleInstaller.exe
    // writes below the same root.
    record.strExistRegRootKey = text(L"HKCU");
    record.strExistRegSubKey = text(offer.registryKey);
    record.strExistRegKeyName = text(offer.registryValue);
    record.uFileDownloadType = kPcGame;
    m_spManager->AddTask(&record, nullptr);
}

void CGameClient::OnDownloadStart(IDispatch* task)
{
    PrintNamed("started", *AsGame(task));
}

void CGameClient::OnDownloadComplete(IDispatch* task)
{
    PrintNamed("completed", *AsGame(task));
}

void CGameClient::OnDownloadErr(IDispatch* task)
{
    // Never reset, so one error makes every later WaitForAll of this client return false.
    m_bAnyFailed = true;
    const CComPtr<Game> game = AsGame(task);
    PrintEvent("failed", Get(*game, &Game::get_KeyId),
               Get(*game, &Game::get_DownloadErrorCodeStr) + ' ' + Get(*game, &Game::get_DownloadErrMsg));
}

void CGameClient::OnDownloadSpeed(IDispatch* task, ULONG speed)
{
    const CComPtr<Game> game = AsGame(task);
    PrintProgress(Get(*game, &Game::get_KeyId), Get(*game, &Game::get_DownloadedSize), Get(*game, &Game::get_FileSize),
                  speed);
}

void CGameClient::OnInstallStart(IDispatch* task)
{
    PrintNamed("installing", *AsGame(task));
}
