#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The program's output, for the main thread only. All texts are UTF-8, and so is what a file or a pipe receives.

void PrintLine(std::string_view line);
void PrintError(std::string_view line);

// A line that says what happened to a task, which takes the place of the task's progress bar.
void PrintEvent(std::string_view event, const std::string& task, std::string_view detail);

// On a terminal each task has a bar in the row below all other output. Anywhere else each call prints a line.
void PrintProgress(const std::string& task, uint64_t downloaded, uint64_t total, uint64_t bytesPerSecond);
