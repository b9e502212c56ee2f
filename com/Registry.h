#pragma once

#include "com/Handle.h"
#include "com/String.h"

#include <optional>

// Opens a key for reading, in the process's own view of the registry. Null when that fails.
UniqueRegKey OpenRegistryKey(HKEY parent, const CStringW& name);

// Opens a key for reading and writing, creating it and its parents when they are missing.
HRESULT CreateRegistryKey(HKEY parent, const CStringW& name, UniqueRegKey& key);

// A REG_SZ or REG_EXPAND_SZ value as it is stored. Nothing for any other type, or when key or value is missing.
std::optional<CStringW> ReadRegistryString(HKEY parent, const CStringW& keyName, const CStringW& valueName);

// The same for a REG_DWORD.
std::optional<DWORD> ReadRegistryDword(HKEY parent, const CStringW& keyName, const CStringW& valueName);

// Stores a REG_SZ, creating the key when it is missing. An empty value name means the key's default value.
HRESULT WriteRegistryString(HKEY parent, const CStringW& keyName, const CStringW& valueName, const CStringW& value);
