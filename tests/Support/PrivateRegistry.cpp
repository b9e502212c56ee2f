#include "Support/PrivateRegistry.h"

#include "com/Registry.h"

#include <gtest/gtest.h>

namespace
{
CStringW NameOf(HKEY root)
{
    return FormatText(L"%p", root);
}
}  // namespace

CPrivateRegistry::CPrivateRegistry() : m_strPath(L"Software\\PemloxTests\\" + std::to_wstring(GetCurrentProcessId()))
{
    // A killed process with the same id may have left its keys behind.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_strPath.c_str());
    EXPECT_HRESULT_SUCCEEDED(CreateRegistryKey(HKEY_CURRENT_USER, m_strPath, m_key));
    Isolate(HKEY_CURRENT_USER);
    Isolate(HKEY_LOCAL_MACHINE);
}

CPrivateRegistry::~CPrivateRegistry()
{
    for (HKEY root : m_vecRoots)
        RegOverridePredefKey(root, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_strPath.c_str());
}

void CPrivateRegistry::Isolate(HKEY root)
{
    UniqueRegKey key;
    EXPECT_HRESULT_SUCCEEDED(CreateRegistryKey(m_key.get(), NameOf(root), key));
    EXPECT_EQ(RegOverridePredefKey(root, key.get()), ERROR_SUCCESS);
    m_vecRoots.push_back(root);
}

CStringW CPrivateRegistry::PathOf(HKEY root) const
{
    return m_strPath + L'\\' + NameOf(root);
}
