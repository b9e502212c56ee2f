#pragma once

#include "com/Windows.h"
#include "Ostrel/Api.h"

struct IStatistic : IUnknown
{
    // The query is a list of key=value pairs joined by "&".
    virtual HRESULT STDMETHODCALLTYPE Report(long kind, BSTR query) = 0;
};
__CRT_UUID_DECL(IStatistic, 0xBF946408, 0x0C90, 0x4F70, 0x98, 0x60, 0xF9, 0x9B, 0xC4, 0x94, 0x90, 0x75)

OSTREL_API HRESULT GetStatisticInst(IStatistic** statistic);
