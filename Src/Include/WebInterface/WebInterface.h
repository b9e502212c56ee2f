#pragma once

#include "com/Bstr.h"

#include <functional>
#include <map>
#include <set>

// The methods that the host's web pages may call. Whichever module shows a page looks the method's name up here, and
// calls the handler on the host's main thread.
namespace webinterface
{

// Takes the page's JSON parameter text, which may be null and is not trusted, and gives the answer text.
using MethodHandler = std::function<CComBSTR(const CComBSTR& params)>;

// VarBstrCmp in the user's locale, so case-sensitive.
struct MethodNameLess
{
    bool operator()(const CComBSTR& left, const CComBSTR& right) const;
};

// Both are filled when the module loads and never change.
extern const std::map<CComBSTR, MethodHandler, MethodNameLess> methodTable;
extern const std::set<CComBSTR, MethodNameLess> flaggedMethodSet;

}  // namespace webinterface
