#include "Support/ChildProcess.h"

#include "host/Core/Threads.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace
{
constexpr UINT kKilledExitCode = 137;

std::wstring BuildEnvironment(const std::map<CStringW, CStringW>& variables)
{
    std::wstring block;
    for (const auto& [name, value] : variables)
        block += name + L'=' + value + L'\0';

    const UniqueResource<wchar_t*, &FreeEnvironmentStringsW> inherited(GetEnvironmentStringsW());
    for (std::wstring_view entry = inherited.get(); !entry.empty(); entry = entry.data() + entry.size() + 1)
    {
        if (!variables.contains(CStringW(entry.substr(0, entry.find(L'=')))))
            block.append(entry) += L'\0';
    }
    return block;
}
}  // namespace

CChildProcess::CChildProcess(CStringView program, CStringView arguments, const std::map<CStringW, CStringW>& variables)
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    m_outputPipe.reset(readEnd);
    const UniqueHandle childOutput(writeEnd);
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

    std::wstring commandLine = (L'"' + BuiltFile(program) + L"\" ").append(arguments);
    std::wstring environment = BuildEnvironment(variables);
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                               environment.data(), nullptr, &startup, &process))
        << "Cannot start " << ToUtf8(commandLine);
    m_process.reset(process.hProcess);
    const UniqueHandle thread(process.hThread);
}

CChildProcess::~CChildProcess()
{
    Kill();
}

bool CChildProcess::IsRunning() const
{
    return WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> CChildProcess::Wait()
{
    // A program whose pipe is full would never end.
    const auto hasEnded = [this] {
        Output();
        return !IsRunning();
    };
    DWORD exitCode = 0;
    if (!host::PumpUntil(hasEnded) || !GetExitCodeProcess(m_process.get(), &exitCode))
        return std::nullopt;
    return exitCode;
}

void CChildProcess::Kill()
{
    if (!IsRunning())
        return;
    TerminateProcess(m_process.get(), kKilledExitCode);
    WaitForSingleObject(m_process.get(), INFINITE);
}

const std::string& CChildProcess::Output()
{
    DWORD size = 0;
    while (PeekNamedPipe(m_outputPipe.get(), nullptr, 0, nullptr, &size, nullptr) && size > 0)
    {
        std::string bytes(size, '\0');
        if (!ReadFile(m_outputPipe.get(), bytes.data(), size, &size, nullptr))
            break;
        std::remove_copy(bytes.begin(), bytes.begin() + size, std::back_inserter(m_strOutput), '\r');
    }
    return m_strOutput;
}
