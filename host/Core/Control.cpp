#include "host/Control.h"

#include "host/Core/Internal.h"

#include <atomic>

namespace host
{
namespace
{
std::atomic<bool> g_underControl;
}

void TakeControl(const CStringW& home)
{
    g_underControl = true;
    DropReplies();
    ResetBackend();
    ResetClock();
    ResetRecords();
    ResetSettings(home);
    ResetThreads();
    SetNumber(kUseCatalogue, 0);
}

bool IsUnderControl()
{
    return g_underControl;
}

}  // namespace host
