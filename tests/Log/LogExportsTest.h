#pragma once

#include "host/Control.h"
#include "Log/LogExports.h"
#include "Support/HostTest.h"

// Calls a logging export of the built DLL, found by its undecorated name.
#define EXPORTED(name) Export<decltype(name)>(#name)

class CLogExportsTest : public CHostTest
{
protected:
    // How many of the six writers take a plain line.
    int CountWritersThatWrite(unsigned level = 1)
    {
        return EXPORTED(ZvLogOutToFileW)(L"", L"", level, "", 0, "", L"text") +
               EXPORTED(ZvLogOutToFileFMTW)(L"", L"", level, "", 0, L"", L"text") +
               EXPORTED(ZvLogOutToFileNoFormatW)(L"", L"", level, "", 0, L"", L"text") +
               EXPORTED(ZvLogOutToFileA)("", "", level, "", 0, "", "text") +
               EXPORTED(ZvLogOutToFileFMTA)("", "", level, "", 0, "", "text") +
               EXPORTED(ZvLogOutToFileNoFormatA)("", "", level, "", 0, "", "text");
    }
};
