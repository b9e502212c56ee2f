/*
 * Serves a log manager whose methods mostly just record that they were called. Write is the
 * exception: it builds an entry from its arguments and sends it either to the host's records or to
 * a log file shared by the whole process. QueryTag answers from a configured list of tags.
 */
#include "Quillan/LogManager.h"

#include "com/Files.h"
#include "com/Handle.h"
#include "host/Control.h"
#include "host/Front/ComServer.h"
#include "PemloxBase/Paths.h"

#include <algorithm>

namespace
{
UniqueHandle OpenLogFile()
{
    const CStringW file = host::LogFile();
    base::CreateAllDirectory(GetFolderOf(file));
    // Append access makes the system put each write at the end of the file, and the sharing flags
    // let others read, write or delete it meanwhile.
    return AdoptHandle(CreateFileW(file.c_str(), FILE_APPEND_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
}

// One append per line keeps the lines of all threads whole, without a lock, and leaves nothing to flush at exit.
void AppendToLogFile(const host::LogLine& entry)
{
    // Opened by the first line logged; the language makes other threads wait until that is done.
    static const UniqueHandle file = OpenLogFile();
    const std::string text = "[" + std::to_string(entry.level) + "][" + entry.module + "][" + entry.file + ":" +
                             std::to_string(entry.lineNumber) + "]" + entry.line + "\r\n";
    DWORD written = 0;
    WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

template <class... Arguments>
HRESULT Acknowledge(std::string_view operation, const Arguments&... arguments)
{
    host::RecordCall(operation, arguments...);
    return S_OK;
}

// Writes Log\Pemlox.log in the home folder, or the records when a test has control. It uploads nothing.
class CLogManager : public ILogManagerImpl, public CComObjectRootEx
{
public:
    COM_MAP(ILogManagerImpl);

    HRESULT STDMETHODCALLTYPE Start() override { return Acknowledge("LogManager.Start"); }
    HRESULT STDMETHODCALLTYPE UploadMode2(int value) override { return Acknowledge("UploadMode2", value); }
    HRESULT STDMETHODCALLTYPE UploadMode3(int value) override { return Acknowledge("UploadMode3", value); }
    HRESULT STDMETHODCALLTYPE UploadMode4(int value) override { return Acknowledge("UploadMode4", value); }
    // A null BSTR is a valid empty string, but it is recorded as "null".
    HRESULT STDMETHODCALLTYPE AsyncLoad(BSTR text) override { return Acknowledge("AsyncLoad", text ? text : L"null"); }

    HRESULT STDMETHODCALLTYPE Stop() override
    {
        // With this setting on, the caller never gets an answer, and the call is not recorded
        // either.
        if (host::IsOn(host::kLogStopHangs))
            Sleep(INFINITE);
        return Acknowledge("LogManager.Stop");
    }

    HRESULT STDMETHODCALLTYPE Write(const wchar_t* module, const wchar_t* line, int level, const char* file,
                                    int lineNumber) override
    {
        const auto entry = [&] {
            // A null file name becomes empty text, as std::string cannot be built from null.
            return host::LogLine{ToUtf8(module), ToUtf8(line), level, file ? file : "", lineNumber};
        };
        if (host::IsUnderControl())
            host::Record([&](host::Records& records) { records.log.push_back(entry()); });
        else
            AppendToLogFile(entry());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryTag(const wchar_t* tag, int* flag) override
    {
        if (!flag)
            return E_POINTER;
        // Only a marked tag changes the flag, to 0. For others the caller's value stands, so it
        // must be set beforehand.
        if (std::ranges::count(host::GetList(host::kMarkedLogTags), ToUtf8(tag)) > 0)
            *flag = 0;
        return S_OK;
    }
};
}  // namespace

std::vector<host::ServedClass> host::ServedClasses()
{
    return {Serve<CLogManager>(CLSID_LogManager)};
}
