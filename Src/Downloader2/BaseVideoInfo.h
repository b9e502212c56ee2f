#pragma once

#include "com/String.h"
#include "Downloader2/ExtendedInfo.h"
#include "DownloadMgr.h"

#include <cstdint>
#include <memory>

namespace tinyxml2
{
class XMLElement;
}

// The name, led by the V-bar's name unless it already holds that.
CStringW MakeFullName(const CStringW& vbarName, const CStringW& name);

// The record of one video task: what the host asked for, what the playback information added, and where the results
// lie. A task's own record belongs to the main thread; other threads get a copy.
class CBaseVideoInfo : public std::enable_shared_from_this<CBaseVideoInfo>
{
public:
    CBaseVideoInfo() = default;
    explicit CBaseVideoInfo(const tagDOWN_TASK& task) { InitFromTask(task); }

    void Save(tinyxml2::XMLElement& element) const;

    // Asks the server for a duration or a second title that is missing.
    void Load(const tinyxml2::XMLElement& element);

    // The title is shown behind the name, and stored that way.
    void SetSecondTitle(CStringView title);
    void SetExtendedInfo(const VidExtInfo& info);

    // Its task has left the list, and the host may still hold it: what the record asked of the server is no longer
    // wanted.
    void ForgetExtendedInfo() { m_bExtendedInfoWanted = false; }

    bool HasLocalFile() const;

    // How the proxy tells HLS from a plain file.
    int ProxyFileType() const;

    CStringW m_strVid;
    CStringW m_strSecondTitle;
    CStringW m_strFormatName;
    CStringW m_strVBarId;
    CStringW m_strName;
    CStringW m_strFullName;
    CStringW m_strVBarName;
    ULONG m_ulVBarIndex = 0;
    uint64_t m_ullFileSize = 0;
    uint64_t m_ullDownloadSize = 0;
    ULONG m_ulDuration = 0;
    CStringW m_strPicUrl;
    CStringW m_strCdnUrl;
    CStringW m_strKeyId;
    CStringW m_strLinkVid;
    CStringW m_strFormatId;
    CStringW m_strVinfo;    // Only saved and loaded.
    CStringW m_strPlayKey;  // The proxy's name for the cached data.
    CStringW m_strLocalFile;
    CStringW m_strShortcutFile;
    bool m_bHls = false;
    bool m_bPxv = true;  // Cleared by the playback information.

    // These three are not saved.
    bool m_bNeedPay = false;
    bool m_bUserPaid = false;
    bool m_bVipFormat = false;

    long m_nScreenshot = -1;

private:
    void InitFromTask(const tagDOWN_TASK& task);
    void RequestVidExtInfo();

    bool m_bExtendedInfoWanted = true;
};
