#pragma once

#include "com/String.h"

#include <map>
#include <optional>

enum class RegistrarMode
{
    Register,
    Unregister,
};

// Writes or removes the registry keys that a script describes:
//
//     script = { ("HKCR" | "HKCU" | "HKLM") block }
//     block  = "{" { key | value } "}"
//     key    = ["NoRemove" | "ForceRemove"] name ["=" "s" text] [block]
//     value  = "val" name "=" "s" text
//
// Tokens are separated by white space, or stand between apostrophes, where a doubled one means itself. Unregistering
// removes a key unless it is NoRemove or holds someone else's subkeys; a ForceRemove key is removed whole, and also
// before it is written. A script that does not parse answers DISP_E_EXCEPTION and changes nothing.
class CRegistrar
{
public:
    // "%name%" in a script, in any letter case, will stand for `text`. "%%" is a percent sign.
    void AddReplacement(CStringView name, CStringView text);

    // A text as it must be written between apostrophes.
    static CStringW EscapeText(CStringView text);

    HRESULT Run(CStringView script, RegistrarMode mode) const;

    // Runs a module's REGISTRY resource, which is UTF-8.
    HRESULT RunResource(HMODULE module, const wchar_t* name, RegistrarMode mode) const;

private:
    std::optional<CStringW> Expand(CStringView script) const;

    std::map<CStringW, CStringW> m_mapReplacements;
};
