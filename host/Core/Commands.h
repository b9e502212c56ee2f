#pragma once

#include "com/String.h"
#include "host/Core/Api.h"

#include <functional>
#include <string>

// This host has no windows for a URL-scheme command to act on, so it only records and shows each one.
namespace host
{

using CommandViewer = std::function<void(const std::string& utf8Command)>;

// The viewer runs on the thread that gave the command. It must be set while no command can be given.
HOST_API void SetCommandViewer(CommandViewer viewer);

HOST_API void RunCommand(CStringView command);

}  // namespace host
