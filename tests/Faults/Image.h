#pragma once

#include "com/Windows.h"

#include <map>
#include <span>
#include <string_view>

// Sends a module's calls of an imported function to another one. Fails the test when it has no such import.
void RedirectImport(HMODULE module, std::string_view name, void* replacement);

template <class Function>
void RedirectImport(HMODULE module, std::string_view name, Function* replacement)
{
    RedirectImport(module, name, reinterpret_cast<void*>(replacement));
}

// A loaded module's read-only data, which holds its tables of virtual functions.
std::span<std::byte> ConstantsOf(HMODULE module);

// By a block's address, the offset in the constants that it begins with. The symbol there tells its class.
using HeapBlocks = std::map<const void*, size_t>;

// The heap blocks that begin with the address of one of the constants, as every COM object, listener and shared object
// of that module does. The module may have been unloaded.
HeapBlocks FindObjects(std::span<std::byte> constants);
