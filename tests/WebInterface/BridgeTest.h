#pragma once

#include "Include/WebInterface/WebInterface.h"
#include "Log/LogExports.h"
#include "Support/HostTest.h"

#include <string>
#include <vector>

inline constexpr char kPlainAnswer[] = R"({"code":0})";

// Calls the bridge as a module that shows a web page would: linked in, and through the method table. Texts are UTF-8.
template <class Fixture>
class CBridgeCalls : public Fixture
{
protected:
    using Texts = std::vector<std::string>;

    CBridgeCalls() { OpenLogManager(TRUE, nullptr); }

    // Afterwards the host's records hold this call alone.
    static std::string CallWide(const wchar_t* method, const CComBSTR& params)
    {
        host::ClearRecords();
        return ToUtf8(webinterface::methodTable.at(method)(params));
    }
    static std::string Call(const wchar_t* method) { return CallWide(method, nullptr); }
    static std::string Call(const wchar_t* method, std::string_view params)
    {
        return CallWide(method, CComBSTR(FromUtf8(params)));
    }

    static Texts Commands() { return host::Recorded().commands; }
};

using CBridgeTest = CBridgeCalls<CHostTest>;
