#include "OfflineTask/DataTransportFactory.h"

namespace PxDownload
{

void DestroyTransport::operator()(hvdlproxy::IHVDataTransport* transport) const
{
    factory->DestroyDataTransport(transport);
}

ParamsMapHandle CHVDataTransportFactory::CreateParamsMap() const
{
    return ParamsMapHandle(m_pFactory ? m_pFactory->CreateDownloadParamsMap() : nullptr);
}

UrlArrayHandle CHVDataTransportFactory::CreateUrlArray() const
{
    return UrlArrayHandle(m_pFactory ? m_pFactory->CreateDownloadUrlArray() : nullptr);
}

DataTransportHandle CHVDataTransportFactory::CreateDataTransport() const
{
    if (!m_pFactory)
        return nullptr;
    return {m_pFactory->CreateDataTransport(), DestroyTransport{shared_from_this()}};
}

void CHVDataTransportFactory::DestroyDataTransport(hvdlproxy::IHVDataTransport* transport) const
{
    m_pFactory->DestroyDataTransport(transport);
}

}  // namespace PxDownload
