#pragma once

#include "Brenmar/DataTransport.h"

#include <memory>

namespace PxDownload
{

class CHVDataTransportFactory;

struct ReleaseProxyObject
{
    void operator()(auto* object) const { object->Release(); }
};

// Hands a transport back to the factory that made it, which it keeps alive until then.
struct DestroyTransport
{
    void operator()(hvdlproxy::IHVDataTransport* transport) const;

    std::shared_ptr<const CHVDataTransportFactory> factory;
};

using ParamsMapHandle = std::unique_ptr<hvdlproxy::DownloadParamsMap, ReleaseProxyObject>;
using UrlArrayHandle = std::unique_ptr<hvdlproxy::DownloadUrlArray, ReleaseProxyObject>;
using DataTransportHandle = std::unique_ptr<hvdlproxy::IHVDataTransport, DestroyTransport>;

// The proxy's factory with an owner for everything that it makes. A manager makes one, with make_shared, and shares it
// with its tasks. Each creation answers an empty handle when there is no proxy or the proxy refuses.
class CHVDataTransportFactory : public std::enable_shared_from_this<CHVDataTransportFactory>
{
public:
    explicit CHVDataTransportFactory(hvdlproxy::IHVDataTransportFactory* factory) : m_pFactory(factory) {}

    ParamsMapHandle CreateParamsMap() const;
    UrlArrayHandle CreateUrlArray() const;
    DataTransportHandle CreateDataTransport() const;
    void DestroyDataTransport(hvdlproxy::IHVDataTransport* transport) const;

private:
    hvdlproxy::IHVDataTransportFactory* const m_pFactory;
};

}  // namespace PxDownload
