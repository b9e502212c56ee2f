#pragma once

#include <memory>

namespace host
{

// The one T of the library. It is never destroyed: at exit its threads are dead, its locks may be held, and the jobs
// and sinks in it belong to modules that have already ended.
template <class T>
T& Shared()
{
    static T* const instance = std::make_unique<T>().release();
    return *instance;
}

}  // namespace host
