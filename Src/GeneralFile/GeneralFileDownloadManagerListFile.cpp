#include "GeneralFile/GeneralFileDownloadManager.h"

#include "Log/Log.h"
#include "TaskList/XmlAttributes.h"

namespace
{
constexpr char kKeyIdAttribute[] = "KeyId";
}  // namespace

HRESULT CGeneralFileDownloadManager::SaveDownloadList()
{
    LOG_INFO(L"[%s]Enter！");
    const auto document = m_bShutDown ? nullptr : BuildListDocument();
    if (!document)
        return E_FAIL;

    const DWORD error = m_listFile->Save(*document);
    if (error == ERROR_SUCCESS)
        return S_OK;
    LOG_ERROR_FMT(L"[{}]!file, operenResult = {}.", error);
    return E_FAIL;
}

std::unique_ptr<CListDocument> CGeneralFileDownloadManager::BuildListDocument() const
{
    auto document = CListDocument::CreateEmpty(L"CGeneralFileDownloadManager::SaveDownloadList");
    if (!document)
        return nullptr;

    for (const CComPtr<Task>& task : m_tasks.All())
    {
        if (task->TaskKey().empty())
            continue;
        const auto [item, record] = document->AppendItem();
        WriteAttribute(item, kKeyIdAttribute, task->TaskKey());
        task->SaveToXml(record);
    }
    return document;
}

void CGeneralFileDownloadManager::LoadDownloadList()
{
    LOG_INFO(L"[%s]Enter！");
    if (const auto document = m_listFile->Load(L"CGeneralFileDownloadManager::LoadDownloadList").document)
        ParseGeneralFileNode(document->List());
}

// The tasks are neither queued nor announced.
void CGeneralFileDownloadManager::ParseGeneralFileNode(const tinyxml2::XMLElement* list)
{
    LOG_INFO(L"[%s]Enter！");
    if (!list)
    {
        LOG_INFO(L"[%s]参数ptrNode为空!");
        return;
    }

    ForEachListItem(*list, [this](const tinyxml2::XMLElement& item, const tinyxml2::XMLElement* saved) {
        const CComBSTR keyId(FromUtf8(item.Attribute(kKeyIdAttribute)));
        if (keyId.IsEmpty() || m_tasks.Find(keyId))
            return;

        tagFILE_DOWN_TASK record{};
        record.strKeyId = keyId.Get();
        const CComPtr<Task> task = CreateDownloader(record);
        if (!saved)
            return;
        task->LoadFromXml(*saved);
        m_tasks.Append(task);
    });
}
