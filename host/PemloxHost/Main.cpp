/*
 * Starts the program, picks a command from a table by its first word and returns the command's
 * status as the exit code. Run checks the words against the row before it calls the handler, and
 * handlers rely on that check. The same table produces the usage text, so a new row is enough to
 * make a command both callable and listed.
 */
#include "host/Core/Settings.h"
#include "host/PemloxHost/Commands.h"
#include "host/PemloxHost/Console.h"
#include "host/Programs/Program.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace
{
// Declared early because the table points to it, while its own output is made from the table.
ExitStatus RunHelp(Arguments arguments);

struct Command
{
    std::wstring_view name;
    // A handler may index as many arguments as this without checking; RunVideo reads arguments[0]
    // on the strength of its 1.
    size_t leastArguments;
    size_t mostArguments;
    ExitStatus (*run)(Arguments arguments);
    std::string_view usage;
    std::string_view summary;
};

// The row with the empty name is the one that runs when no word is given. The rows are listed in
// this order in the usage text.
constexpr Command kCommands[] = {
    {L"", 0, 0, RunTour, "(no command)", "the sample tour: a series, then a game downloaded and installed"},
    {L"video", 1, 2, RunVideo, "video VID [FORMAT]", "add a video, or resume it (FORMAT defaults to hd)"},
    {L"vbar", 1, 2, RunVBar, "vbar ID [FORMAT]", "add a whole V-bar, or resume it"},
    {L"list", 0, 0, RunList, "list", "a line per saved task: id, format, status, bytes downloaded"},
    {L"call", 1, 2, RunCall, "call METHOD [JSON]", "one JS-bridge call: each host command it runs, then its answer"},
    {L"--help", 0, 0, RunHelp, "--help", "this text"},
};

std::string Usage()
{
    std::string text = "Usage: PemloxHost [COMMAND]\n\n";
    for (const Command& command : kCommands)
        text += fmt::format("  {:<20} {}\n", command.usage, command.summary);
    // The text is a format string, so a literal brace in it must be doubled. Its leading line
    // break leaves a blank line after the table.
    return text + fmt::format(R"(
  PEMLOX_HOME          the application-data folder, now {}
                       Its host.ini holds the host's settings, which the README describes, and the log is
                       written to its Log\Pemlox.log
  PEMLOX_SERVER        the back end's base URL. Without it the sample catalogue answers, which holds
                       the V-bar shanhai with the videos shanhai01 to shanhai03

The exit status is 0, 1 when a task failed, or 2 for bad usage.)",
                              ToUtf8(host::Home()));
}

ExitStatus RunHelp(Arguments /*arguments*/)
{
    PrintLine(Usage());
    return ExitStatus::Success;
}

ExitStatus Run(Arguments words)
{
    const Command* command = std::ranges::find(kCommands, words.empty() ? CStringView() : words[0], &Command::name);
    // Taking subspan(1) of an empty span is not allowed, hence the test.
    const Arguments arguments = words.empty() ? words : words.subspan(1);
    // The end check comes first, as the row must not be read without a match. Thus "vbar" alone
    // has 0 arguments, fewer than 1, and gets the usage text. Empty words are refused, or an
    // explicit "" would run the tour.
    if (command != std::end(kCommands) && arguments.size() >= command->leastArguments &&
        arguments.size() <= command->mostArguments && std::ranges::none_of(words, &CStringW::empty))
    {
        // An event tells at most what the task's user would be told, and a stop tells nothing.
        const ExitStatus status = command->run(arguments);
        if (status == ExitStatus::Failure)
            PrintLine("See the log: " + ToUtf8(host::LogFile()));
        return status;
    }

    PrintError(Usage());
    return ExitStatus::BadUsage;
}
}  // namespace

int wmain(int argc, wchar_t** argv)
{
    try
    {
        // Comes before COM and any command, so that their registry access already goes to the
        // replaced roots.
        host::UseTheRegistryItIsGiven();
        // A single-threaded apartment gets its calls through the message queue, which is why the
        // waits must pump.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return static_cast<int>(Run(std::vector<CStringW>(argv + 1, argv + argc)));
    }
    catch (const std::exception& error)
    {
        // Exceptions end here, such as the one thrown when a manager cannot be opened, and give
        // exit status 1.
        PrintError(std::string("PemloxHost: ") + error.what());
        return static_cast<int>(ExitStatus::Failure);
    }
}
