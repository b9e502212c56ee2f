#include "host/Core/Commands.h"

#include "host/Core/Internal.h"
#include "host/Core/Records.h"

namespace host
{

void SetCommandViewer(CommandViewer viewer)
{
    Shared<CommandViewer>() = std::move(viewer);
}

void RunCommand(CStringView command)
{
    const std::string text = ToUtf8(command);
    Record([&](Records& records) { records.commands.push_back(text); });
    if (const CommandViewer& viewer = Shared<CommandViewer>())
        viewer(text);
}

}  // namespace host
