#include "com/Files.h"
#include "Faults/FaultTest.h"
#include "Faults/Image.h"
#include "Support/ChildProcess.h"

#include <fmt/core.h>

#include <atomic>
#include <sstream>

namespace
{
// A process that has the first of these is the victim: the number of its first task, and the write at which it dies.
constexpr wchar_t kFirstTaskVariable[] = L"PEMLOX_VICTIM_FIRST_TASK";
constexpr wchar_t kFatalWriteVariable[] = L"PEMLOX_VICTIM_FATAL_WRITE";

constexpr std::string_view kSavedMark = "Saved ";
constexpr int kTasksPerVictim = 100'000;
constexpr size_t kKeptTasks = 10;
constexpr size_t kMostWrites = 40;
constexpr size_t kLongestLifeMs = 100;

std::atomic<uint64_t> g_writesLeft;

void CountWrite()
{
    if (--g_writesLeft == 0)
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

BOOL WINAPI WriteInHalves(HANDLE file, const void* bytes, DWORD size, DWORD* written, OVERLAPPED* overlapped)
{
    CountWrite();
    const DWORD half = size / 2;
    if (!WriteFile(file, bytes, half, written, overlapped))
        return FALSE;
    CountWrite();
    const BOOL result = WriteFile(file, static_cast<const char*>(bytes) + half, size - half, written, overlapped);
    *written += half;
    CountWrite();
    return result;
}

// The test starts itself as the victim. Half of the victims are killed from outside after a random time. The moments
// that matter are too short to be hit often that way, so the others are killed just before, in or after a random write.
class KilledWhileSaving : public CFaultTest
{
protected:
    KilledWhileSaving() { host::SetNumber(host::kOnline, false); }

    [[noreturn]] void SaveUntilKilled(uint64_t firstTask)
    {
        Open();
        g_writesLeft = GetNumberVariable(kFatalWriteVariable);
        RedirectImport(Module(), "WriteFile", WriteInHalves);

        const auto tell = [](HRESULT saved, const std::string& id) {
            if (saved == S_OK)
                fmt::print("{}{}\n", kSavedMark, id);
            std::fflush(stdout);
        };
        for (uint64_t number = firstTask;; ++number)
        {
            // Adding a video saves on the work thread, which the synchronous save then races.
            const std::string id = std::to_string(number);
            AddVideo(VideoToAdd("early" + id));
            AddVideo(VideoToAdd("video" + id));
            tell(m_spVideos->SaveDownloadList(), "video" + id);
            m_spVideos->AsynSaveDownloadList();
            AddGame({.keyId = FromUtf8("game" + id)});
            tell(m_spGames->SaveDownloadList(), "game" + id);
        }
    }

    // Answers what the victim wrote.
    std::string KillVictim()
    {
        const size_t fatalWrite = m_trial.OneIn(2) ? 1 + m_trial.Below(kMostWrites) : 0;
        const size_t lifeMs = m_trial.Below(kLongestLifeMs);
        m_trial.Note(fatalWrite ? fmt::format("at write {}", fatalWrite) : fmt::format("after {} ms", lifeMs));

        CChildProcess victim(L"FaultsTests.exe", L"--gtest_filter=KilledWhileSaving.*",
                             {{kFirstTaskVariable, std::to_wstring(m_trial.Steps() * kTasksPerVictim)},
                              {kFatalWriteVariable, std::to_wstring(fatalWrite)}});
        if (fatalWrite != 0)
        {
            EXPECT_EQ(victim.Wait(), DWORD{EXIT_FAILURE}) << victim.Output();
            return victim.Output();
        }
        PumpUntil([&] { return victim.Output().find(kSavedMark) != std::string::npos || !victim.IsRunning(); });
        Sleep(static_cast<DWORD>(lifeMs));
        EXPECT_TRUE(victim.IsRunning()) << victim.Output();
        victim.Kill();
        return victim.Output();
    }

    // A last line without its end may have been cut short.
    static void AddSavedIds(const std::string& output, std::vector<std::string>& ids)
    {
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line) && !lines.eof();)
        {
            if (line.starts_with(kSavedMark))
                ids.push_back(line.substr(kSavedMark.size()));
        }
    }

    std::vector<std::string> ListedIds()
    {
        std::vector<std::string> ids;
        for (const Video& video : ListedVideos())
            ids.push_back(LabelOf(*video));
        for (const GameTask& game : ListedGames())
            ids.push_back(ToUtf8(Read(game, &IGeneralFileDownloader::get_KeyId)));
        return ids;
    }

    void KeepListsShort()
    {
        const std::vector<Video> videos = ListedVideos();
        for (size_t i = kKeptTasks; i < videos.size(); ++i)
            m_spVideos->DeleteDownloadByVid(CComBSTR(Read(videos[i], &IVideoDownloader2::get_Vid)).Get(), FALSE);
        const std::vector<GameTask> games = ListedGames();
        for (size_t i = kKeptTasks; i < games.size(); ++i)
            m_spGames->DeleteDownload(CComBSTR(Read(games[i], &IGeneralFileDownloader::get_KeyId)).Get(), FALSE, FALSE);
    }
};

TEST_F(KilledWhileSaving, LeavesBothListsWholeWithEveryTaskThatWasSaved)
{
    if (const uint64_t firstTask = GetNumberVariable(kFirstTaskVariable))
        SaveUntilKilled(firstTask);

    std::vector<std::string> saved;
    while (m_trial.Next(8, 200))
    {
        AddSavedIds(KillVictim(), saved);
        Open();
        EXPECT_THAT(ListedIds(), testing::IsSupersetOf(saved));
        KeepListsShort();
        saved = ListedIds();
        Close();

        // Closing has saved, which sets aside a list that did not load.
        EXPECT_THAT(FilesBelow(HomePath(L"xml")), Each(Not(testing::EndsWith(".bad"))));
    }
    EXPECT_GE(saved.size(), kKeptTasks);
}
}  // namespace
