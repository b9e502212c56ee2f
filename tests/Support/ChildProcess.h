#pragma once

#include "com/Handle.h"
#include "com/String.h"

#include <map>
#include <optional>
#include <string>

// Runs a program that was built beside the test, and kills it if it is still running at the end. It inherits the
// environment, with the given variables added.
class CChildProcess
{
public:
    CChildProcess(CStringView program, CStringView arguments, const std::map<CStringW, CStringW>& variables = {});
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;
    ~CChildProcess();

    bool IsRunning() const;

    // Pumps the main thread until the program ends. Answers its exit code, or nothing when the time runs out.
    std::optional<DWORD> Wait();

    // Returns once the process is gone.
    void Kill();

    // What it has written to standard output so far, without carriage returns.
    const std::string& Output();

private:
    UniqueHandle m_process;
    UniqueHandle m_outputPipe;
    std::string m_strOutput;
};
