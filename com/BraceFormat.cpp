#include "com/BraceFormat.h"

CStringW FormatBracesV(std::wstring_view format, fmt::wformat_args arguments)
{
    try
    {
        return fmt::vformat(fmt::wstring_view(format), arguments);
    }
    catch (const fmt::format_error&)
    {
        return CStringW(format);
    }
}
