#include "GeneralFile/GeneralFileDownloader.h"

#include "com/Files.h"
#include "TaskList/XmlAttributes.h"

namespace
{
constexpr char kDownloadedSize[] = "ds";
constexpr char kFileSize[] = "fs";
constexpr char kAddTimestamp[] = "add_timestamp";
constexpr char kDeleteFlag[] = "delete_flag";
}  // namespace

void CGeneralFileDownloader::SaveToXml(tinyxml2::XMLElement& element)
{
    // An unfinished mobile game loses its sizes in the task as well as in the file.
    if (IsMobileGame() && !IsMobileGameDownloaded())
        m_progress.m_ullDownloadSize = m_progress.m_ullTotalSize = 0;

    WriteAttribute(element, kDownloadedSize, m_progress.m_ullDownloadSize);
    WriteAttribute(element, kFileSize, m_progress.m_ullTotalSize);
    WriteAttribute(element, kAddTimestamp, static_cast<long>(m_ulAddTimestamp));
    WriteAttribute(element, kDeleteFlag, m_bDeleteFlag);
    m_spFileInfo->Save(element);
}

// The status is not stored: it follows from what is found on the machine.
void CGeneralFileDownloader::LoadFromXml(const tinyxml2::XMLElement& element)
{
    CAttributeReader reader(&element);
    const uint64_t downloaded = m_progress.m_ullDownloadSize = reader.UInt64(kDownloadedSize).value_or(0);
    const uint64_t total = m_progress.m_ullTotalSize = reader.UInt64(kFileSize).value_or(0);
    m_ulAddTimestamp = reader.ULongOrZero(kAddTimestamp);
    m_bDeleteFlag = static_cast<long>(reader.ULongOrZero(kDeleteFlag));
    m_spFileInfo->Load(element);

    // The emulator is asked about first, so that its settings are known at process exit.
    const bool whole = (IsPcGame() && IsFile(m_spFileInfo->ExportFilePath)) ||
                       (IsMobileGame() && IsErxRootfsInstalled() && total != 0 && downloaded == total);
    if (IsInstallApkComplete() || (whole && !m_bDeleteFlag))
        m_ulDownloadStatus = GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED;
    else if (m_bDeleteFlag)
        m_ulDownloadStatus = GENERAL_FILE_DOWNLOAD_STATUS_NONE;
    else if (IsMobileGame())
        m_progress.m_ullDownloadSize = m_progress.m_ullTotalSize = 0;
}
