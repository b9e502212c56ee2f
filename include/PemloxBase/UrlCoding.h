#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "PemloxBase/Api.h"

namespace base
{

// Writes every byte but ASCII letters, digits and "-_.~" as "%XX".
PEMLOXBASE_API CStringW UrlEncode(const CStringW& text, UINT codePage);

// As UrlEncode, but a blank becomes "+".
PEMLOXBASE_API CStringW FormUrlEncode(const CStringW& text, UINT codePage = CP_UTF8);

// Undoes either encoding. The code page applies to the escaped bytes only, and a malformed escape stays as it is.
PEMLOXBASE_API CStringW UrlDecode(const CStringW& text, UINT codePage = CP_ACP);

}  // namespace base
