/*
 * Runs registrar scripts against a scratch key that takes the place of HKEY_CURRENT_USER, then
 * reads the keys and values back. SetUp must redirect the root before a script runs, and TearDown
 * lifts the redirection before it deletes the scratch key by its real path.
 */
#include "com/Registrar.h"

#include "com/Registry.h"

#include <gtest/gtest.h>

namespace
{
// Gives the test an empty HKEY_CURRENT_USER of its own.
class Registrar : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateRegistryKey(HKEY_CURRENT_USER, m_strRoot, m_root), S_OK);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_root.get()), ERROR_SUCCESS);
    }

    void TearDown() override
    {
        // Must come first: while the redirection holds, the path below would be looked up inside
        // the scratch key itself.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_strRoot.c_str());
    }

    static bool Exists(const CStringW& key) { return OpenRegistryKey(HKEY_CURRENT_USER, key) != nullptr; }

    CRegistrar m_registrar;

private:
    // The process id keeps test processes that run at the same time out of each other's keys.
    const CStringW m_strRoot = FormatText(L"Software\\RegistrarTest%lu", GetCurrentProcessId());
    UniqueRegKey m_root;
};

TEST_F(Registrar, WritesQuotedAndReplacedTextsUnchanged)
{
    // The path has an apostrophe, a lone percent sign, braces and even %Module% itself, which must
    // not be replaced a second time.
    const CStringW path = L"C:\\O'Neil's 100% {files}\\%Module%.dll";
    m_registrar.AddReplacement(L"Module", CRegistrar::EscapeText(path));

    // The script spells the name as MODULE although it was added as Module, and '5%%' stands for
    // the text 5%.
    ASSERT_EQ(
        m_registrar.Run(L"HKCU { 'A key' = s '%MODULE%' { val 'val' = s '5%%' {1} = s '' } }", RegistrarMode::Register),
        S_OK);

    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, L"A key", L""), path);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, L"A key", L"val"), L"5%");
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, L"A key\\{1}", L""), L"");
}

TEST_F(Registrar, RemovesOnlyWhatTheScriptOwns)
{
    // Four cases: Kept stays because of NoRemove, Shared stays only while it has a foreign subkey,
    // Plain goes once its own subkey is gone, and Forced goes with everything below it.
    const wchar_t* script = L"HKCU { NoRemove Kept { Own } Shared { Own } Plain { Own } ForceRemove Forced { Own } }";
    // Present before registration, to show that ForceRemove also empties the key when registering.
    WriteRegistryString(HKEY_CURRENT_USER, L"Forced\\Stale", L"", L"");
    ASSERT_EQ(m_registrar.Run(script, RegistrarMode::Register), S_OK);
    EXPECT_TRUE(Exists(L"Forced\\Own"));
    EXPECT_FALSE(Exists(L"Forced\\Stale"));

    WriteRegistryString(HKEY_CURRENT_USER, L"Shared\\Foreign", L"", L"");
    WriteRegistryString(HKEY_CURRENT_USER, L"Forced\\Foreign", L"", L"");
    ASSERT_EQ(m_registrar.Run(script, RegistrarMode::Unregister), S_OK);
    for (const wchar_t* key : {L"Kept", L"Shared\\Foreign"})
        EXPECT_TRUE(Exists(key)) << ToUtf8(key);
    for (const wchar_t* key : {L"Kept\\Own", L"Shared\\Own", L"Plain", L"Forced"})
        EXPECT_FALSE(Exists(key)) << ToUtf8(key);

    // Keys that are already gone do not make a second removal fail.
    EXPECT_EQ(m_registrar.Run(script, RegistrarMode::Unregister), S_OK);
}

TEST_F(Registrar, AFaultyScriptChangesNothing)
{
    // Each script names First before its fault, so a registrar that wrote while it was still
    // parsing would leave that key behind. In the last one the whole HKCU block is correct and
    // only the next root is unknown.
    for (const wchar_t* script : {L"HKCU { First", L"HKCU { First Next = s 'open }", L"HKCU { First Next = d 1 }",
                                  L"HKCU { First val Name }", L"HKCU { First ForceRemove '' }",
                                  L"HKCU { First %Unknown% }", L"HKCU { First 5% }", L"HKCU { First } HKXX { Next }"})
    {
        EXPECT_EQ(m_registrar.Run(script, RegistrarMode::Register), DISP_E_EXCEPTION) << ToUtf8(script);
        EXPECT_FALSE(Exists(L"First")) << ToUtf8(script);
    }
}
}  // namespace
