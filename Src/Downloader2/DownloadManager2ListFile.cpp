#include "Downloader2/DownloadManager2.h"

#include "HostServices/ThreadDispatcher.h"
#include "Log/Log.h"
#include "TaskList/XmlAttributes.h"

namespace
{
constexpr char kFormatAttribute[] = "formatname";
constexpr char kVidAttribute[] = "id";
constexpr wchar_t kDefaultFormat[] = L"sd";
constexpr wchar_t kSaveFunction[] = L"CDownloadManager2::InternalSaveDownloadList";

// The log lines give a save's result in the XML library's terms, which have one code for every failed write.
tinyxml2::XMLError ToXmlError(DWORD error)
{
    return error == ERROR_SUCCESS ? tinyxml2::XML_SUCCESS : tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
}
}  // namespace

void CDownloadManager2::LoadDownloadList()
{
    LOG_INFO(L"[%s]Enter！");
    const auto [document, parseError] = m_listFile->Load(L"CDownloadManager2::LoadDownloadList");
    if (document)
        ParseVideoNode(*document->List());
    else if (parseError != tinyxml2::XML_SUCCESS)
        LOG_INFO_FMT(L"[{}][%s]Enter! open download list file fail. {}", parseError);  // The "%s" is not filled in.
}

void CDownloadManager2::ParseVideoNode(const tinyxml2::XMLElement& list)
{
    LOG_INFO(L"[%s]Enter！");
    ForEachListItem(list, [this](const tinyxml2::XMLElement& item, const tinyxml2::XMLElement* saved) {
        CAttributeReader reader(&item);
        CStringW formatName = reader.Text(kFormatAttribute);
        CStringW vid = reader.Text(kVidAttribute);
        if (formatName.empty())
            formatName = kDefaultFormat;
        if (!saved || vid.empty() || FindTask(vid, formatName))
            return;

        tagDOWN_TASK record{};
        record.Vid = vid.data();
        record.FormatName = formatName.data();
        Task task = CreateVideoDownloader(record);
        task->LoadFromElement(*saved);
        m_tasks.Append(std::move(task));
    });
}

HRESULT CDownloadManager2::AsynSaveDownloadList()
{
    return InternalSaveDownloadList(true);
}

HRESULT CDownloadManager2::SaveDownloadList()
{
    return InternalSaveDownloadList(false);
}

// It calls no other module, so it also serves at process exit.
std::unique_ptr<CListDocument> CDownloadManager2::BuildListDocument() const
{
    std::unique_ptr<CListDocument> document = CListDocument::CreateEmpty(kSaveFunction);
    if (!document)
        return nullptr;

    for (const Task& task : m_tasks.All())
    {
        const CBaseVideoInfo& record = task->Record();
        if (record.m_strFormatName.empty() || record.m_strVid.empty())
            continue;
        const CListDocument::Item elements = document->AppendItem();
        WriteAttribute(elements.item, kFormatAttribute, record.m_strFormatName);
        WriteAttribute(elements.item, kVidAttribute, record.m_strVid);
        task->SaveToElement(elements.record);
    }
    return document;
}

HRESULT CDownloadManager2::InternalSaveDownloadList(bool async)
{
    AssertMainThread();
    std::unique_ptr<CListDocument> document = m_bShutDown ? nullptr : BuildListDocument();
    if (!document)
        return E_FAIL;
    if (async)
    {
        PostSave(std::move(document));
        return S_OK;
    }

    const DWORD error = m_listFile ? m_listFile->Save(*document) : ERROR_PATH_NOT_FOUND;
    LOG_INFO_FMT(L"[{}]Save file result = {}.", ToXmlError(error));
    return error == ERROR_SUCCESS || !m_listFile ? S_OK : E_FAIL;
}

void CDownloadManager2::PostSave(std::unique_ptr<CListDocument> document)
{
    if (m_listFile)
        m_listFile->Queue(std::move(document));
    const auto save = [self = CComPtr(this)] {
        const DWORD error = self->m_listFile ? self->m_listFile->SaveQueued() : ERROR_PATH_NOT_FOUND;
        self->m_bAutoSaveBusy = false;
        LOG_INFO_FMT_AS(L"CDownloadManager2::InternalSaveDownloadList::<lambda_1>::operator ()",
                        L"[{}]Save finished. Result = {}", ToXmlError(error));
    };
    // What was added must not wait for a work thread that may never come.
    if (!PostToWorkThread(save))
        save();
}
