#pragma once

#include "com/ComPtr.h"

#include <memory>
#include <utility>

// Why a module is ending.
enum class TermReason
{
    // FreeLibrary. The process lives on, so everything must be let go.
    Unload,
    // The other threads have been killed wherever they stood and sibling modules may be gone: take no lock, call no
    // other module, free nothing.
    ProcessExit,
};

// The state of the DLL or program that this code is linked into. Any thread may ask. The process is exiting from the
// moment the loader begins to end it, before this module's own detach.
void MarkModuleTerminating(TermReason reason);
bool IsModuleTerminating();
bool IsProcessExiting();

// The module's lock count: its live objects and server locks. It may be unloaded at zero.
void LockModule();
void UnlockModule();
LONG GetModuleLockCount();

// For the destructor of a static whose value may hold other modules' objects: at process exit the value is moved out of
// its way and never destroyed, as those modules may be gone.
template <class T>
void LeaveAloneAtProcessExit(T& value)
{
    if (IsProcessExiting())
        static_cast<void>(std::make_unique<T>(std::move(value)).release());
}

// A static that holds another module's object. It is released at unload, but left alone at process exit, when its
// module may be gone.
template <class T>
class CModuleStatic : public CComPtr<T>
{
public:
    CModuleStatic() = default;
    explicit CModuleStatic(CComPtr<T> object) : CComPtr<T>(std::move(object)) {}
    CModuleStatic(const CModuleStatic&) = delete;
    CModuleStatic& operator=(const CModuleStatic&) = delete;
    ~CModuleStatic()
    {
        if (IsProcessExiting())
            static_cast<void>(this->Detach());
    }

    CModuleStatic& operator=(CComPtr<T> object)
    {
        this->Attach(object.Detach());
        return *this;
    }
};
