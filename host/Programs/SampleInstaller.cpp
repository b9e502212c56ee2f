// A PC game's installer, and the game too.
//
// Run as NAME.exe, it copies itself to NAME\bin\game.exe beside itself, and then writes that NAME folder to the value
// "InstallPath" of HKEY_CURRENT_USER\Software\PemloxSamples\NAME. Run as game.exe, it only adds its working folder to
// the journal. See Contract.h.

#include "com/Registry.h"
#include "host/Programs/Contract.h"
#include "host/Programs/Program.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, wchar_t* arguments, int /*show*/)
{
    using namespace host;
    BeginProgram(arguments);

    const std::filesystem::path self = ProgramPath();
    if (self.filename() == std::filesystem::path(kSampleGameProgram).filename())
    {
        AddToJournal(L"in " + std::filesystem::current_path().wstring());
        return EXIT_SUCCESS;
    }

    const std::filesystem::path folder = self.parent_path() / self.stem();
    const bool installed = CopyProgramTo(folder / kSampleGameProgram) &&
                           SUCCEEDED(WriteRegistryString(HKEY_CURRENT_USER, kSampleGamesKey + self.stem().wstring(),
                                                         kSampleGameValue, folder.c_str()));
    return installed ? EXIT_SUCCESS : EXIT_FAILURE;
}
