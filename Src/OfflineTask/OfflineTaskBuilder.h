#pragma once

#include "OfflineTask/DataTransportFactory.h"
#include "OfflineTask/OfflineTaskMessageDispatcher.h"

#include <memory>
#include <string>

namespace PxDownload
{

// How far the creation of an offline task got.
enum class CreateResult
{
    Ok = 0,
    NoFactory = -1,
    NoProxy = -2,
    NoOfflineManager = -3,
    NoParamsMap = -4,
    NoUrlArray = -5,
    NoClip = -6,
    NoTransport = -7,
    Refused = -8,
};

// Assembles one offline task in three steps, Begin, BeginUrls and Start, between which the caller adds what is its own.
// A step that fails has logged why, and no later one may follow. What was made is released with the builder.
class COfflineTaskBuilder
{
public:
    // `function` is the name under which failures are logged.
    explicit COfflineTaskBuilder(const wchar_t* function) : m_function(function) {}

    [[nodiscard]] CreateResult Begin(std::shared_ptr<CHVDataTransportFactory> factory);
    void SetParam(const char* key, const std::string& value) { m_spParams->Set(key, value.c_str()); }

    [[nodiscard]] CreateResult BeginUrls();
    void AddUrl(const std::string& url) { m_spUrls->Add(url.c_str()); }

    // Creates the task, registers `listener` for it and starts it. `taskId` is written only on success.
    [[nodiscard]] CreateResult Start(std::shared_ptr<IOfflineTaskListener> listener, int& taskId);

    // The manager of the task; known once Begin has succeeded.
    hvdlproxy::OfflineDownloadManager* Manager() const { return m_pManager; }

private:
    CreateResult Fail(CreateResult result, const wchar_t* line) const;

    const wchar_t* const m_function;
    std::shared_ptr<CHVDataTransportFactory> m_spFactory;
    hvdlproxy::OfflineDownloadManager* m_pManager = nullptr;
    ParamsMapHandle m_spParams;
    UrlArrayHandle m_spUrls;
};

}  // namespace PxDownload
