#include "host/PemloxHost/Commands.h"

#include "host/Core/Commands.h"
#include "host/PemloxHost/Console.h"
#include "host/PemloxHost/GameClient.h"
#include "Include/WebInterface/WebInterface.h"

#include <optional>

ExitStatus RunCall(Arguments arguments)
{
    const CStringW& name = arguments[0];
    const auto method = webinterface::methodTable.find(name.c_str());
    if (method == webinterface::methodTable.end())
    {
        PrintError("PemloxHost: the bridge has no method " + ToUtf8(name));
        return ExitStatus::BadUsage;
    }

    // No other method starts a task.
    std::optional<CGameClient> games;
    if (name == L"gameOper")
        games.emplace();

    host::SetCommandViewer(PrintLine);
    const CComBSTR answer = method->second(arguments.size() > 1 ? arguments[1].c_str() : nullptr);
    const bool succeeded = !games || games->WaitForAll();
    PumpUntilDone();

    PrintLine(ToUtf8(answer));
    return succeeded ? ExitStatus::Success : ExitStatus::Failure;
}
