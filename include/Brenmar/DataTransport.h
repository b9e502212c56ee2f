#pragma once

#include <cstdint>

// The peer-to-peer download proxy. Its objects copy every text that they are given.
namespace hvdlproxy
{

struct DownloadParamsMap
{
    virtual void Set(const char* key, const char* value) = 0;
    virtual void Release() = 0;

protected:
    ~DownloadParamsMap() = default;
};

struct DownloadUrlArray
{
    virtual void Add(const char* url) = 0;
    virtual void Release() = 0;

protected:
    ~DownloadUrlArray() = default;
};

// Describes a transfer. An offline task made from it does not need it afterwards.
struct IHVDataTransport
{
    virtual void SetDownloadParams(DownloadUrlArray* urls, DownloadParamsMap* params) = 0;

protected:
    ~IHVDataTransport() = default;
};

// Each creation may answer null.
struct IHVDataTransportFactory
{
    virtual IHVDataTransport* CreateDataTransport() = 0;
    virtual void DestroyDataTransport(IHVDataTransport* transport) = 0;
    virtual DownloadParamsMap* CreateDownloadParamsMap() = 0;
    virtual DownloadUrlArray* CreateDownloadUrlArray() = 0;

protected:
    ~IHVDataTransportFactory() = default;
};

// Called on the proxy's threads. A call may still arrive after its task was stopped.
struct IHVDataTransportOfflineTaskListener
{
    virtual void OnDownloadProgressUpdate(int taskId, int mediaTimeMs, int speedKBps, int64_t downloadedBytes,
                                          int64_t totalBytes, const char* extraInfo) = 0;
    virtual void OnDownloadFinished(int taskId) = 0;
    virtual void OnDownloadError(int taskId, int moduleId, int errorCode, const char* text) = 0;
    virtual void OnCommonMessageCallback(int taskId, int messageId, const char* message) = 0;

protected:
    ~IHVDataTransportOfflineTaskListener() = default;
};

// May be used on any thread. Folders and play keys are UTF-8.
struct OfflineDownloadManager
{
    // Answers the task's id, or a value below 1 on failure. The listener is not owned.
    virtual int CreateOfflineTask(IHVDataTransport* transport, IHVDataTransportOfflineTaskListener* listener) = 0;
    virtual void StartOfflineTask(int taskId) = 0;
    virtual void StopOfflineTask(int taskId) = 0;
    virtual void RemoveCachedResource(int businessId, const char* playKey) = 0;

    // Answers a negative value on failure. It may read the disk at length.
    virtual int64_t GetValidCacheSize(const char* cacheFolder, int fileType, const char* playKey) = 0;

protected:
    ~OfflineDownloadManager() = default;
};

struct IHVDataTransportMgr
{
    // May answer null.
    virtual OfflineDownloadManager* GetOfflineDownloadManager() = 0;

protected:
    ~IHVDataTransportMgr() = default;
};

}  // namespace hvdlproxy
