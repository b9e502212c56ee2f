#include "com/Registry.h"

UniqueRegKey OpenRegistryKey(HKEY parent, const CStringW& name)
{
    HKEY key = nullptr;
    return UniqueRegKey(RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS ? key : nullptr);
}

HRESULT CreateRegistryKey(HKEY parent, const CStringW& name, UniqueRegKey& key)
{
    HKEY created = nullptr;
    const LSTATUS status = RegCreateKeyExW(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, &created, nullptr);
    key.reset(status == ERROR_SUCCESS ? created : nullptr);
    return HRESULT_FROM_WIN32(status);
}

std::optional<CStringW> ReadRegistryString(HKEY parent, const CStringW& keyName, const CStringW& valueName)
{
    const UniqueRegKey key = OpenRegistryKey(parent, keyName);
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!key || RegQueryValueExW(key.get(), valueName.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;

    // The stored text need not be terminated; the spare character sees to that.
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    const LSTATUS status =
        RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    return CStringW(buffer.c_str());
}

std::optional<DWORD> ReadRegistryDword(HKEY parent, const CStringW& keyName, const CStringW& valueName)
{
    const UniqueRegKey key = OpenRegistryKey(parent, keyName);
    if (!key)
        return std::nullopt;

    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (status != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

HRESULT WriteRegistryString(HKEY parent, const CStringW& keyName, const CStringW& valueName, const CStringW& value)
{
    UniqueRegKey key;
    if (const HRESULT result = CreateRegistryKey(parent, keyName, key); FAILED(result))
        return result;

    const auto size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        RegSetValueExW(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size);
    return HRESULT_FROM_WIN32(status);
}
