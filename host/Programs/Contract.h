#pragma once

// What the stand-in programs and those who start them agree on. They are steered through the environment, since their
// command lines are the product's.
namespace host
{

// SampleInstaller.exe, run as NAME.exe, writes the game's folder to this value of the key kSampleGamesKey + NAME below
// HKEY_CURRENT_USER. The game is kSampleGameProgram in that folder.
inline constexpr wchar_t kSampleGamesKey[] = LR"(Software\PemloxSamples\)";
inline constexpr wchar_t kSampleGameValue[] = L"InstallPath";
inline constexpr wchar_t kSampleGameProgram[] = LR"(bin\game.exe)";

// A file to which each program adds UTF-8 lines: first its name and arguments, then whatever else it has to tell.
inline constexpr wchar_t kJournalVariable[] = L"PEMLOX_PROGRAM_JOURNAL";

// Keys below HKEY_CURRENT_USER that stand for the two roots, for a test with a private registry.
inline constexpr wchar_t kUserKeyVariable[] = L"PEMLOX_USER_KEY";
inline constexpr wchar_t kMachineKeyVariable[] = L"PEMLOX_MACHINE_KEY";

// A message id. After sending it, SampleEmulator.exe waits to be resumed or cancelled. With 0 it ends without a word.
inline constexpr wchar_t kHoldVariable[] = L"PEMLOX_EMULATOR_HOLD";

}  // namespace host
