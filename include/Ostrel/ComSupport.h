#pragma once

#include "com/Windows.h"
#include "Ostrel/Api.h"

// Creates an object from a module in the host's folder, without the registry, on any thread. The module's handle, when
// asked for, is borrowed.
OSTREL_API HRESULT FileCoCreateInstance(const wchar_t* moduleFile, REFCLSID clsid, IUnknown* outer, DWORD context,
                                        REFIID iid, void** object, HMODULE* module = nullptr);

// The host's bookkeeping of event sinks. Each advise and unadvise is followed by a call with "Owner::Sink".
OSTREL_API void CheckAdvise(const wchar_t* sink);
OSTREL_API void CheckUnadvise(const wchar_t* sink);
