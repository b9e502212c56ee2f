#pragma once

#include "com/Handle.h"

// Takes a turn among all the programs on this machine that ask for one by the same name, and keeps it while it lives:
// for a test of what the whole machine or desktop shares.
class CTurn
{
public:
    explicit CTurn(const wchar_t* name) : m_mutex(CreateMutexW(nullptr, FALSE, name))
    {
        // A turn that a program left when it ended is handed on as well.
        WaitForSingleObject(m_mutex.get(), INFINITE);
    }
    CTurn(const CTurn&) = delete;
    CTurn& operator=(const CTurn&) = delete;
    ~CTurn() { ReleaseMutex(m_mutex.get()); }

private:
    UniqueHandle m_mutex;
};
