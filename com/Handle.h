#pragma once

#include "com/Windows.h"

#include <cstdio>
#include <memory>
#include <type_traits>
#include <utility>

template <auto Close>
struct CloseWith
{
    template <class Handle>
    void operator()(Handle handle) const
    {
        Close(handle);
    }
};

// Owns a pointer-like handle and ends it with `Close`. Null means none.
template <class Handle, auto Close>
using UniqueResource = std::unique_ptr<std::remove_pointer_t<Handle>, CloseWith<Close>>;

using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
using UniqueRegKey = UniqueResource<HKEY, RegCloseKey>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;
using UniqueGlobal = UniqueResource<HGLOBAL, GlobalFree>;
using UniqueFile = UniqueResource<FILE*, fclose>;

// Ends what the owner holds now, for a caller that reports whether that worked. The owner must hold something.
template <class Resource, auto Close>
auto CloseNow(std::unique_ptr<Resource, CloseWith<Close>>& owner)
{
    return Close(owner.release());
}

// For the functions that report failure as INVALID_HANDLE_VALUE rather than null.
inline UniqueHandle AdoptHandle(HANDLE handle)
{
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Runs an action when its scope ends, however it ends.
template <class Action>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_action(); }

private:
    Action m_action;
};
