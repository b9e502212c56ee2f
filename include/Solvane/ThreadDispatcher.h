#pragma once

#include "com/Windows.h"

inline constexpr wchar_t kThreadDispatcherModule[] = L"Solvane.dll";
inline constexpr GUID CLSID_ThreadDispatcher = {
    0x65868211, 0x28C3, 0x41FB, {0x81, 0x16, 0x3F, 0x48, 0x6B, 0x05, 0xC6, 0x70}};

inline constexpr int kHostMainThread = 1;
inline constexpr int kHostWorkThread = 2;
inline constexpr int kNormalTaskPriority = 2;

struct IAsyncTask : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Run() = 0;
};
__CRT_UUID_DECL(IAsyncTask, 0x415DFFEA, 0x0AEF, 0x4375, 0x89, 0xDA, 0x1F, 0x14, 0xF1, 0xE7, 0xA5, 0x5E)

// May be used on any thread. It holds a reference on an accepted task until it has run it, once and later, on the
// chosen thread. The tasks of one thread run in the order posted.
struct IThreadDispatcher : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE PostTask(IAsyncTask* task, int threadKind, int priority) = 0;
    virtual HRESULT STDMETHODCALLTYPE PostWorkTask(IAsyncTask* task) = 0;
};
__CRT_UUID_DECL(IThreadDispatcher, 0x4362F162, 0x4D2F, 0x48DB, 0xB7, 0x20, 0x30, 0x0D, 0x7A, 0x5B, 0xEF, 0x24)
