#include "com/Registrar.h"

#include "com/Registry.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace
{
enum class Removal
{
    WhenEmpty,
    Never,
    Whole,
};

struct ScriptKey
{
    CStringW name;
    Removal removal = Removal::WhenEmpty;
    std::map<CStringW, CStringW> values;  // The default value has the empty name.
    std::vector<ScriptKey> subkeys;
};

// Reads a script into its root keys. A syntax error throws.
class CScriptParser
{
public:
    explicit CScriptParser(CStringView script) : m_rest(script) {}

    std::vector<ScriptKey> ParseRoots()
    {
        std::vector<ScriptKey> roots;
        while (SkipSpace())
        {
            ScriptKey& root = roots.emplace_back();
            root.name = TakeText();
            Require(Accept(L"{"));
            ParseBlock(root);
        }
        return roots;
    }

private:
    static void Require(bool condition)
    {
        if (!condition)
            throw CComError(DISP_E_EXCEPTION);
    }

    void ParseBlock(ScriptKey& key)
    {
        while (!Accept(L"}"))
        {
            if (!Accept(L"val"))
            {
                key.subkeys.push_back(ParseKey());
                continue;
            }
            const CStringW name = TakeText();
            Require(Accept(L"=") && Accept(L"s"));
            key.values[name] = TakeText();
        }
    }

    ScriptKey ParseKey()
    {
        ScriptKey key;
        if (Accept(L"NoRemove"))
            key.removal = Removal::Never;
        else if (Accept(L"ForceRemove"))
            key.removal = Removal::Whole;

        // An empty name would mean the parent, and removing it everything beside the key.
        key.name = TakeText();
        Require(!key.name.empty());
        if (Accept(L"="))
        {
            Require(Accept(L"s"));
            key.values[L""] = TakeText();
        }
        if (Accept(L"{"))
            ParseBlock(key);
        return key;
    }

    // Answers whether anything is left.
    bool SkipSpace()
    {
        while (!m_rest.empty() && std::iswspace(m_rest.front()))
            m_rest.remove_prefix(1);
        return !m_rest.empty();
    }

    std::wstring_view PeekWord()
    {
        SkipSpace();
        return {m_rest.begin(), std::ranges::find_if(m_rest, [](wchar_t c) { return std::iswspace(c) != 0; })};
    }

    bool Accept(std::wstring_view keyword)
    {
        if (!EqualsIgnoreCase(PeekWord(), keyword))
            return false;
        m_rest.remove_prefix(keyword.size());
        return true;
    }

    CStringW TakeText()
    {
        const std::wstring_view word = PeekWord();
        Require(!word.empty());
        if (word.front() == L'\'')
            return TakeQuotedText();
        m_rest.remove_prefix(word.size());
        return CStringW(word);
    }

    CStringW TakeQuotedText()
    {
        CStringW text;
        for (;;)
        {
            const size_t end = m_rest.find(L'\'', 1);
            Require(end != std::wstring_view::npos);
            text += m_rest.substr(1, end - 1);
            m_rest.remove_prefix(end + 1);
            if (!m_rest.starts_with(L'\''))
                return text;
            text += L'\'';
        }
    }

    std::wstring_view m_rest;
};

HKEY FindRootKey(CStringView name)
{
    if (EqualsIgnoreCase(name, L"HKCR"))
        return HKEY_CLASSES_ROOT;
    if (EqualsIgnoreCase(name, L"HKCU"))
        return HKEY_CURRENT_USER;
    return EqualsIgnoreCase(name, L"HKLM") ? HKEY_LOCAL_MACHINE : nullptr;
}

HRESULT RemovalResult(LSTATUS status)
{
    return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT WriteKey(HKEY parent, const ScriptKey& key)
{
    HRESULT result = key.removal == Removal::Whole ? RemovalResult(RegDeleteTreeW(parent, key.name.c_str())) : S_OK;
    UniqueRegKey handle;
    if (SUCCEEDED(result))
        result = CreateRegistryKey(parent, key.name, handle);
    for (auto value = key.values.begin(); SUCCEEDED(result) && value != key.values.end(); ++value)
        result = WriteRegistryString(parent, key.name, value->first, value->second);
    for (auto subkey = key.subkeys.begin(); SUCCEEDED(result) && subkey != key.subkeys.end(); ++subkey)
        result = WriteKey(handle.get(), *subkey);
    return result;
}

HRESULT RemoveKey(HKEY parent, const ScriptKey& key)
{
    if (key.removal == Removal::Whole)
        return RemovalResult(RegDeleteTreeW(parent, key.name.c_str()));

    const UniqueRegKey handle = OpenRegistryKey(parent, key.name);
    if (!handle)
        return S_OK;
    for (const ScriptKey& subkey : key.subkeys)
    {
        if (const HRESULT result = RemoveKey(handle.get(), subkey); FAILED(result))
            return result;
    }

    DWORD subkeysLeft = 0;
    RegQueryInfoKeyW(handle.get(), nullptr, nullptr, nullptr, &subkeysLeft, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    if (key.removal == Removal::Never || subkeysLeft > 0)
        return S_OK;
    return RemovalResult(RegDeleteKeyW(parent, key.name.c_str()));
}
}  // namespace

void CRegistrar::AddReplacement(CStringView name, CStringView text)
{
    m_mapReplacements[ToLower(name)] = CStringW(text);
}

CStringW CRegistrar::EscapeText(CStringView text)
{
    CStringW escaped;
    for (const wchar_t c : text)
        escaped.append(c == L'\'' ? 2 : 1, c);
    return escaped;
}

HRESULT CRegistrar::Run(CStringView script, RegistrarMode mode) const
{
    const std::optional<CStringW> expanded = Expand(script);
    if (!expanded)
        return DISP_E_EXCEPTION;

    return CatchAsResult([&]() -> HRESULT {
        const std::vector<ScriptKey> roots = CScriptParser(*expanded).ParseRoots();
        if (!std::ranges::all_of(roots, [](const ScriptKey& root) { return FindRootKey(root.name) != nullptr; }))
            return DISP_E_EXCEPTION;

        const auto apply = mode == RegistrarMode::Register ? WriteKey : RemoveKey;
        for (const ScriptKey& root : roots)
        {
            for (const ScriptKey& key : root.subkeys)
            {
                if (const HRESULT result = apply(FindRootKey(root.name), key); FAILED(result))
                    return result;
            }
        }
        return S_OK;
    });
}

HRESULT CRegistrar::RunResource(HMODULE module, const wchar_t* name, RegistrarMode mode) const
{
    HRSRC resource = FindResourceW(module, name, L"REGISTRY");
    HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    if (!data)
        return LastErrorResult();
    const std::string_view script(static_cast<const char*>(LockResource(data)), SizeofResource(module, resource));
    return Run(FromUtf8(script), mode);
}

std::optional<CStringW> CRegistrar::Expand(CStringView script) const
{
    CStringW expanded;
    for (size_t begin = script.find(L'%'); begin != CStringView::npos; begin = script.find(L'%'))
    {
        const size_t end = script.find(L'%', begin + 1);
        if (end == CStringView::npos)
            return std::nullopt;

        expanded += script.substr(0, begin);
        const CStringW name = ToLower(script.substr(begin + 1, end - begin - 1));
        if (name.empty())
            expanded += L'%';
        else if (const auto replacement = m_mapReplacements.find(name); replacement != m_mapReplacements.end())
            expanded += replacement->second;
        else
            return std::nullopt;
        script.remove_prefix(end + 1);
    }
    expanded += script;
    return expanded;
}
