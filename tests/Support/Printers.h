#pragma once

#include "com/String.h"
#include "host/Core/Records.h"

#include <ostream>

// How failed expectations show these types. Every test source gets this header through the precompiled one.
inline void PrintTo(const CStringW& text, std::ostream* out)
{
    *out << "L\"" << ToUtf8(text) << '"';
}

namespace host
{

inline void PrintTo(const Notification& notification, std::ostream* out)
{
    *out << notification.event << ' ' << notification.param;
}

inline void PrintTo(const LogLine& line, std::ostream* out)
{
    *out << '[' << line.module << "] level " << line.level << ": " << line.line;
}

}  // namespace host
