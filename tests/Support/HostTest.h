#pragma once

#include "com/ClassFactory.h"
#include "com/ComPtr.h"
#include "com/Handle.h"
#include "host/Control.h"
#include "Support/PrivateRegistry.h"
#include "Support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

// The base of every test that needs the host or the DLL. The test's thread is the main thread of a host under its
// control (see host/Control.h), with COM, an empty home folder and a private registry. PEMLOX_HOME names that folder
// for child processes, and the child of a death test shares it.
//
// The DLL is loaded on first use, so a test arranges the host first. It is unloaded after the members of a derived
// fixture are gone.
class CHostTest : public testing::Test
{
protected:
    CHostTest();
    ~CHostTest() override;

    // A path in the home folder, which also holds the user's application-data folder, "AppData".
    CStringW HomePath(CStringView relative = {}) const;

    CPrivateRegistry& Registry() { return m_registry; }

    HMODULE Module();

    template <class Function>
    Function* Export(const char* name)
    {
        return GetExport<Function>(Module(), name);
    }

    template <class Interface>
    CComPtr<Interface> Create(REFCLSID clsid)
    {
        CComPtr<Interface> object;
        EXPECT_HRESULT_SUCCEEDED(CreateFromModule(Module(), clsid, __uuidof(Interface), object.PutVoid()));
        return object;
    }

    // Drops the held replies, lets everything else finish and frees the DLL. The test must have released the DLL's
    // objects and disconnected its recorders. The home folder, the settings and the records stay.
    void Unload();
    void Restart();

    // As the host's functions of these names, but failing the test when the time runs out.
    static void Settle();
    static void PumpUntil(const std::function<bool()>& condition);

    // Moves the clock on, settling before the first tick and after each.
    static void Advance(UINT milliseconds);

private:
    CTemporaryFolder m_home;
    CPrivateRegistry m_registry;
    UniqueModule m_module;
    int m_nHandoversAtLoad = 0;  // Of listeners to the proxy.
};
