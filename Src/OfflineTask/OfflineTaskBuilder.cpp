#include "OfflineTask/OfflineTaskBuilder.h"

#include "Brenmar/P2PDownloadProxy.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"

namespace PxDownload
{

CreateResult COfflineTaskBuilder::Begin(std::shared_ptr<CHVDataTransportFactory> factory)
{
    m_spFactory = std::move(factory);
    if (!m_spFactory)
        return Fail(CreateResult::NoFactory, L"[{}]m_spDownloaderFactory is empty!");

    m_pManager = GetOfflineDownloadManager(m_function);
    if (!m_pManager)
        return business::GetP2PDownloadInternalTransportMgr() ? CreateResult::NoOfflineManager : CreateResult::NoProxy;

    m_spParams = m_spFactory->CreateParamsMap();
    return m_spParams ? CreateResult::Ok : Fail(CreateResult::NoParamsMap, L"[{}]pDownloadParamsMap is empty!");
}

CreateResult COfflineTaskBuilder::BeginUrls()
{
    m_spUrls = m_spFactory->CreateUrlArray();
    return m_spUrls ? CreateResult::Ok : Fail(CreateResult::NoUrlArray, L"[{}]spDownloadUrlArray is empty!");
}

CreateResult COfflineTaskBuilder::Start(std::shared_ptr<IOfflineTaskListener> listener, int& taskId)
{
    const DataTransportHandle transport = m_spFactory->CreateDataTransport();
    if (!transport)
        return Fail(CreateResult::NoTransport, L"[{}]downloadParam is empty!");
    transport->SetDownloadParams(m_spUrls.get(), m_spParams.get());

    const int created = m_pManager->CreateOfflineTask(transport.get(), OfflineTaskMessageDispatcher::HandOver());
    if (created < 1)
    {
        LOG_ERROR_FMT_AS(m_function, L"[{}]Create download task failed. Return value = {}.", created);
        return CreateResult::Refused;
    }

    taskId = created;
    OfflineTaskMessageDispatcher::Instance().AddListener(created, std::move(listener));
    m_pManager->StartOfflineTask(created);
    return CreateResult::Ok;
}

CreateResult COfflineTaskBuilder::Fail(CreateResult result, const wchar_t* line) const
{
    LOG_ERROR_FMT_AS(m_function, line);
    return result;
}

}  // namespace PxDownload
