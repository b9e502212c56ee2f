#pragma once

#include "com/String.h"
#include "PemloxBase/Api.h"

#include <string>
#include <string_view>
#include <vector>

namespace base
{

// Finds the first occurrence of the key, anywhere in the source and with regard to case. The value is the text from
// there to the next separator or the end; it is left alone when the key does not occur.
PEMLOXBASE_API bool GetKeyValue(const CStringW& source, std::wstring_view key, CStringW& value, wchar_t separator);

// True for one or more decimal digits and nothing else.
PEMLOXBASE_API bool IsNumber(const CStringW& text);

// Keeps empty pieces. An empty text has no pieces.
PEMLOXBASE_API std::vector<CStringW> split(const CStringW& text, wchar_t separator);

PEMLOXBASE_API CStringW Utf8ToWide(std::string_view text);
PEMLOXBASE_API std::string WideToUtf8(const CStringW& text);

}  // namespace base
