/*
 * Implements the proxy's transport factory with plain in-memory objects. A caller fills a
 * parameter map and a URL array, SetDownloadParams copies both into a transport, and TransferOf
 * reads them back from there. The factory's objects are made by Create and freed by Destroy, which
 * record the call and keep one shared count of what is still alive.
 */
#include "host/Brenmar/DataTransport.h"

#include "host/Core/Modules.h"
#include "host/Core/Records.h"

#include <atomic>

namespace
{
std::atomic<int> g_liveObjects = 0;

template <class Object>
Object* Create(const char* operation)
{
    // The attempt is recorded even when it is refused; a refusal yields null and leaves the count
    // alone.
    if (!host::MayCreate(operation))
        return nullptr;
    ++g_liveObjects;
    return new Object();
}

template <class Object>
void Destroy(const char* operation, Object* object)
{
    host::RecordCall(operation);
    --g_liveObjects;
    // Object is the concrete final type here, so the deletion does not depend on the interfaces
    // having virtual destructors.
    delete object;
}

struct ParamsMap final : hvdlproxy::DownloadParamsMap
{
    void Set(const char* key, const char* value) override
    {
        host::RecordCall("SetDownloadParam", key, value);
        params[key] = value;
    }
    void Release() override { Destroy("ReleaseDownloadParamsMap", this); }

    std::map<std::string, std::string> params;
};

struct UrlArray final : hvdlproxy::DownloadUrlArray
{
    void Add(const char* url) override
    {
        host::RecordCall("AddDownloadUrl", url);
        urls.emplace_back(url);
    }
    void Release() override { Destroy("ReleaseDownloadUrlArray", this); }

    std::vector<std::string> urls;
};

struct DataTransport final : hvdlproxy::IHVDataTransport
{
    void SetDownloadParams(hvdlproxy::DownloadUrlArray* urls, hvdlproxy::DownloadParamsMap* params) override
    {
        host::RecordCall(__func__);
        // The contents are copied, so the caller may release the array and the map right
        // afterwards. The casts require both to come from this factory.
        transfer.urls = static_cast<UrlArray*>(urls)->urls;
        transfer.params = static_cast<ParamsMap*>(params)->params;
    }

    host::Transfer transfer;
};

struct Factory final : hvdlproxy::IHVDataTransportFactory
{
    // __func__ is the name that is recorded and that a test makes unavailable, so renaming a
    // method changes both.
    hvdlproxy::IHVDataTransport* CreateDataTransport() override { return Create<DataTransport>(__func__); }
    hvdlproxy::DownloadParamsMap* CreateDownloadParamsMap() override { return Create<ParamsMap>(__func__); }
    hvdlproxy::DownloadUrlArray* CreateDownloadUrlArray() override { return Create<UrlArray>(__func__); }

    void DestroyDataTransport(hvdlproxy::IHVDataTransport* transport) override
    {
        Destroy(__func__, static_cast<DataTransport*>(transport));
    }
};
}  // namespace

namespace host
{

bool MayCreate(const char* operation)
{
    RecordCall(operation);
    return IsAvailable(FromUtf8(operation));
}

hvdlproxy::IHVDataTransportFactory& DataTransportFactory()
{
    static Factory factory;
    return factory;
}

const Transfer& TransferOf(const hvdlproxy::IHVDataTransport& transport)
{
    return static_cast<const DataTransport&>(transport).transfer;
}

int LiveProxyObjects()
{
    return g_liveObjects;
}

}  // namespace host
