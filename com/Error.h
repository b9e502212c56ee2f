#pragma once

#include "com/Windows.h"

#include <exception>

// An HRESULT on its way up the stack. Only failed allocations and constructions travel this way; every other failure
// is a return value.
class CComError : public std::exception
{
public:
    explicit CComError(HRESULT result) : m_result(result) {}

    HRESULT Result() const { return m_result; }
    const char* what() const noexcept override { return "COM error"; }

private:
    HRESULT m_result;
};

// The calling thread's last error as a failure, even when the failed call left none.
inline HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

// Runs `action` and answers with its HRESULT, or with the one that stands for what it threw.
template <class Action>
HRESULT CatchAsResult(Action&& action) noexcept
{
    try
    {
        return action();
    }
    catch (const CComError& error)
    {
        return error.Result();
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    catch (const std::exception&)
    {
        return E_FAIL;
    }
}
