/*
 * Gives programs their replaced registry roots, a shared journal and the means to copy their own
 * executable. The environment variables named in Contract.h steer the first two, and without them
 * the roots stay as they are. BeginProgram replaces the roots and then records the launch.
 */
#include "host/Programs/Program.h"

#include "com/Files.h"
#include "com/Registry.h"
#include "host/Programs/Contract.h"

namespace host
{
namespace
{
void OverrideRoot(HKEY root, const wchar_t* variable)
{
    UniqueRegKey key;
    const CStringW path = GetVariable(variable);
    if (!path.empty() && SUCCEEDED(CreateRegistryKey(HKEY_CURRENT_USER, path, key)))
        RegOverridePredefKey(root, key.get());
}
}  // namespace

void BeginProgram(CStringView arguments)
{
    UseTheRegistryItIsGiven();
    AddToJournal(ProgramPath().filename().wstring() + (arguments.empty() ? L"" : L" ") + CStringW(arguments));
}

void UseTheRegistryItIsGiven()
{
    // Both paths start from the real HKEY_CURRENT_USER, so that one goes last.
    OverrideRoot(HKEY_LOCAL_MACHINE, kMachineKeyVariable);
    // With the user key A and the machine key B, the roots become A and B side by side. The other
    // way round, B would be created inside A.
    OverrideRoot(HKEY_CURRENT_USER, kUserKeyVariable);
}

void AddToJournal(CStringView line)
{
    // Opened for appending only, each write goes to the end of the file, and the sharing flags let
    // several programs keep it open at once. Without a journal variable the path is empty, nothing
    // opens and the line is dropped.
    const UniqueHandle journal =
        AdoptHandle(CreateFileW(GetVariable(kJournalVariable).c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
    // Text and line break go out in a single write, so that lines from different programs do not
    // mix.
    const std::string bytes = ToUtf8(line) + '\n';
    DWORD written = 0;
    if (journal)
        WriteFile(journal.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

CStringW GetVariable(const wchar_t* name)
{
    return _wgetenv(name);
}

std::filesystem::path ProgramPath()
{
    return GetModulePath(nullptr).c_str();
}

bool CopyProgramTo(const std::filesystem::path& target)
{
    // The error is not looked at, because a folder that is really missing makes the copy fail.
    // FALSE lets the copy replace an existing target.
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    return CopyFileW(ProgramPath().c_str(), target.c_str(), FALSE);
}

}  // namespace host
