#include "com/ModulePin.h"

#include "com/Files.h"

extern "C" HMODULE EndUnpinTimer(HWND window, UINT /*message*/, UINT_PTR timerId)
{
    KillTimer(window, timerId);
    return GetCurrentModule();
}

namespace
{
// FreeLibrary(EndUnpinTimer(...)). This code may be gone when FreeLibrary returns, so it must be jumped to rather than
// called, which C++ cannot promise.
[[gnu::naked]] void CALLBACK OnUnpinTimer(HWND, UINT, UINT_PTR, DWORD)
{
    asm("sub $40, %rsp\n"
        "call EndUnpinTimer\n"
        "add $40, %rsp\n"
        "mov %rax, %rcx\n"
        "jmp *__imp_FreeLibrary(%rip)");
}
}  // namespace

void PinModule()
{
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&PinModule), &pinned);
}

void UnpinModuleFromMessageLoop()
{
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnUnpinTimer);
}
