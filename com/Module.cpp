#include "com/Module.h"

#include "com/Files.h"
#include "com/Handle.h"

#include <algorithm>
#include <array>

namespace
{
CStringW GuidToText(REFGUID guid)
{
    std::array<wchar_t, sizeof("{00000000-0000-0000-0000-000000000000}")> text{};
    StringFromGUID2(guid, text.data(), text.size());
    return text.data();
}

// Runs the steps in order until one fails. They run in the system's locale, so that what they write does not depend
// on the thread that asked.
template <class... Steps>
HRESULT RunRegistrationSteps(Steps... steps)
{
    const ScopeExit restore([locale = GetThreadLocale()] { SetThreadLocale(locale); });
    SetThreadLocale(LOCALE_SYSTEM_DEFAULT);

    HRESULT result = S_OK;
    static_cast<void>((SUCCEEDED(result = CatchAsResult(steps)) && ...));
    return result;
}

HRESULT UpdateTypeLibrary(RegistrarMode mode)
{
    CStringW path = GetModulePath(GetCurrentModule());
    CComPtr<ITypeLib> library;
    if (const HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()); FAILED(result))
        return result;
    if (mode == RegistrarMode::Register)
        return RegisterTypeLib(library.Get(), path.data(), nullptr);

    TLIBATTR* attributes = nullptr;
    if (const HRESULT result = library->GetLibAttr(&attributes); FAILED(result))
        return result;
    const ScopeExit release([&] { library->ReleaseTLibAttr(attributes); });
    return UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                             attributes->syskind);
}
}  // namespace

CAtlModule::CAtlModule(REFGUID appId, const wchar_t* appIdScript, const std::vector<ObjectMapEntry>& objectMap)
    : m_appId(appId), m_appIdScript(appIdScript)
{
    for (const ObjectMapEntry& entry : objectMap)
        m_vecClasses.push_back({entry, nullptr});
}

CAtlModule::~CAtlModule()
{
    if (!IsProcessExiting())
        return;
    for (ServedClass& served : m_vecClasses)
        static_cast<void>(served.classObject.Detach());
}

HRESULT CAtlModule::DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;

    const auto served = std::ranges::find(m_vecClasses, clsid, [](const auto& each) { return each.entry.clsid; });
    if (served == m_vecClasses.end())
        return CLASS_E_CLASSNOTAVAILABLE;
    if (IsProcessExiting())
        return CO_E_SERVER_STOPPING;

    return CatchAsResult([&]() -> HRESULT {
        const std::lock_guard lock(m_mutex);
        if (!served->classObject && IsModuleTerminating())
            return CO_E_SERVER_STOPPING;
        if (!served->classObject)
            served->classObject = served->entry.createClassObject();
        return served->classObject->QueryInterface(iid, object);
    });
}

HRESULT CAtlModule::DllRegisterServer() const
{
    constexpr auto kMode = RegistrarMode::Register;
    return RunRegistrationSteps([&] { return UpdateRegistry(m_appIdScript, kMode); },
                                [&] { return UpdateClasses(kMode); }, [&] { return UpdateTypeLibrary(kMode); });
}

HRESULT CAtlModule::DllUnregisterServer() const
{
    constexpr auto kMode = RegistrarMode::Unregister;
    return RunRegistrationSteps([&] { return UpdateClasses(kMode); }, [&] { return UpdateTypeLibrary(kMode); },
                                [&] { return UpdateRegistry(m_appIdScript, kMode); });
}

void CAtlModule::Term(TermReason reason)
{
    MarkModuleTerminating(reason);
    for (const ServedClass& served : m_vecClasses)
    {
        // Nothing may be thrown into the loader, and one singleton's failure must not cost the next its turn.
        CatchAsResult([&] {
            if (served.classObject)
                served.classObject->OnModuleTerm(reason);
            return S_OK;
        });
    }
}

HRESULT CAtlModule::UpdateRegistry(const wchar_t* script, RegistrarMode mode) const
{
    const CStringW path = GetModulePath(GetCurrentModule());
    if (path.empty())
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

    CRegistrar registrar;
    registrar.AddReplacement(L"Module", CRegistrar::EscapeText(path));
    registrar.AddReplacement(L"Module_Raw", path);
    AddCommonRGSReplacements(registrar);
    return registrar.RunResource(GetCurrentModule(), script, mode);
}

HRESULT CAtlModule::UpdateClasses(RegistrarMode mode) const
{
    for (const ServedClass& served : m_vecClasses)
    {
        if (!served.entry.registryScript)
            continue;
        if (const HRESULT result = UpdateRegistry(served.entry.registryScript, mode); FAILED(result))
            return result;
    }
    return S_OK;
}

void CAtlModule::AddCommonRGSReplacements(CRegistrar& registrar) const
{
    registrar.AddReplacement(L"APPID", GuidToText(m_appId));
}
