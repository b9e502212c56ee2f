#pragma once

#include "com/String.h"

#include <filesystem>

// What the stand-in programs have in common. See Contract.h.
namespace host
{

// Takes on the registry that it is told to use, and enters the launch in the journal.
void BeginProgram(CStringView arguments);

// Takes on the two roots that kUserKeyVariable and kMachineKeyVariable name, where they are set.
void UseTheRegistryItIsGiven();

void AddToJournal(CStringView line);

// Empty when it is not set.
CStringW GetVariable(const wchar_t* name);

std::filesystem::path ProgramPath();

// Creates the missing folders too.
bool CopyProgramTo(const std::filesystem::path& target);

}  // namespace host
