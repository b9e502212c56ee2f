#pragma once

#include "Quillan/LogManager.h"

#include <boost/shared_ptr.hpp>

// What the writers need of the process's log manager. Any thread may ask.
namespace logging
{

// Null before the manager is loaded and after it is released. A copy stays usable through a release.
boost::shared_ptr<ILogManagerImpl> GetManager();

// Since the manager was loaded; wraps around.
DWORD ElapsedMs();

}  // namespace logging
