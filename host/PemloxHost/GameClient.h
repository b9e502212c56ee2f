#pragma once

#include "com/EventSink.h"
#include "host/Brenmar/Catalogue.h"
#include "host/PemloxHost/Product.h"

// Has the general-file manager download and install a PC game, and prints its events meanwhile.
class CGameClient final : public IDispEventSimpleImpl
{
public:
    CGameClient();
    ~CGameClient() override;

    // Returns when the installer has ended or something has failed, and tells whether the game is installed.
    bool DownloadAndInstall(const host::GameOffer& offer);

    // Returns when no game is downloading or installing, and tells whether none has failed since this client was made.
    bool WaitForAll();

private:
    CComPtr<IGeneralFileDownloader> Find(const CComBSTR& keyId);
    void Add(const host::GameOffer& offer);

    void OnDownloadStart(IDispatch* task);
    void OnDownloadComplete(IDispatch* task);
    void OnDownloadErr(IDispatch* task);
    void OnDownloadSpeed(IDispatch* task, ULONG speed);
    void OnInstallStart(IDispatch* task);

    static const Event kEvents[];

    const CComPtr<IGeneralFileDownloadManager> m_spManager = OpenGameManager();
    bool m_bAnyFailed = false;
};
