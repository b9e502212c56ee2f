/*
 * Carries out commands from the table in Main.cpp and turns each outcome into an exit status. The
 * download commands make a client for one statement and block until its tasks have ended, while
 * the list reads both managers directly and prints a row per task.
 */
#include "host/PemloxHost/Commands.h"

#include "host/PemloxHost/Console.h"
#include "host/PemloxHost/GameClient.h"
#include "host/PemloxHost/VideoClient.h"
#include "host/StatusNames.h"

#include <fmt/format.h>

namespace
{
constexpr wchar_t kDefaultFormat[] = L"hd";

ExitStatus StatusOf(bool succeeded)
{
    return succeeded ? ExitStatus::Success : ExitStatus::Failure;
}

CComBSTR FormatIn(Arguments arguments)
{
    return arguments.size() > 1 ? arguments[1].c_str() : kDefaultFormat;
}

void PrintRow(std::string_view id, std::string_view format, std::string_view status, uint64_t bytes)
{
    // A value longer than its column is not cut; it pushes the rest of the row to the right.
    PrintLine(fmt::format("{:<12} {:<5} {:<10} {}", id, format, status, bytes));
}
}  // namespace

ExitStatus RunTour(Arguments /*arguments*/)
{
    // The game is tried only if the whole V-bar is complete. Both clients live until the statement
    // ends.
    return StatusOf(CVideoClient().DownloadVBar(host::kSampleSeries, kDefaultFormat) &&
                    CGameClient().DownloadAndInstall(host::SampleGame()));
}

ExitStatus RunVideo(Arguments arguments)
{
    // arguments[0] exists because Run has already checked the row's least count.
    return StatusOf(CVideoClient().DownloadVideo(arguments[0].c_str(), FormatIn(arguments)));
}

ExitStatus RunVBar(Arguments arguments)
{
    return StatusOf(CVideoClient().DownloadVBar(arguments[0].c_str(), FormatIn(arguments)));
}

ExitStatus RunList(Arguments /*arguments*/)
{
    using Video = IVideoDownloader2;
    for (const CComPtr<Video>& video : VideosOf(*OpenVideoManager()))
        PrintRow(Get(*video, &Video::get_Vid), Get(*video, &Video::get_FormatName),
                 StatusName(Get(*video, &Video::get_DownloadStatus)), Get(*video, &Video::get_DownloadSize));

    using Game = IGeneralFileDownloader;
    for (const CComPtr<Game>& game : GamesOf(*OpenGameManager()))
        PrintRow(Get(*game, &Game::get_KeyId), "game", StatusName(Get(*game, &Game::get_DownloadStatus)),
                 Get(*game, &Game::get_DownloadedSize));

    // Lets work that is still posted run out before the program ends.
    PumpUntilDone();
    return ExitStatus::Success;
}
