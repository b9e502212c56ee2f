#pragma once

#include "com/ComPtr.h"
#include "com/Handle.h"
#include "com/String.h"
#include "DownloadMgr.h"

#include <chrono>
#include <filesystem>

// What one measurement runs on: an empty home, a stand-in host with a manual clock and no timed work of the manager's
// own but the total speed, and the DLL freshly loaded with its log off.
class CStage
{
public:
    CStage();
    CStage(const CStage&) = delete;
    CStage& operator=(const CStage&) = delete;
    ~CStage();

    CStringW ListPath() const;

    // Saves a list of finished videos, each with every attribute that a real download leaves.
    void PutList(int64_t videos) const;

    // Starts the manager on first use.
    IDownloadManager2& Manager();

private:
    const std::filesystem::path m_home;
    UniqueModule m_module;
    CComPtr<IDownloadManager2> m_spManager;
};

// The vid of the video at a position of such a list.
CStringW VidAt(int64_t position);

// Lets the host's threads finish.
void Settle();

template <class Action>
double SecondsOf(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
