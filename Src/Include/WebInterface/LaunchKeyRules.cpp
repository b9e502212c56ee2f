#include "Include/WebInterface/LaunchKeyRules.h"

#include "Include/WebInterface/LaunchCommandInfo.h"
#include "PemloxBase/Text.h"
#include "PemloxBase/UrlCoding.h"

#include <climits>
#include <cwchar>

namespace launch
{
namespace
{

constexpr int kDecimal = 10;

bool HasText(const Value& value)
{
    return value && !value->empty();
}

void SetWhenEqual(BOOL& member, const Value& value, const wchar_t* expected)
{
    if (value)
        member = *value == expected;
}

}  // namespace

Value FindValue(const CStringW& command, std::wstring_view key)
{
    CStringW value;
    if (!base::GetKeyValue(command, key, value, L'&'))
        return std::nullopt;
    return value;
}

CStringW Decode(const CStringW& value, UINT codePage)
{
    CStringW decoded = base::UrlDecode(value, codePage);
    if (decoded.find(L'\0') != CStringW::npos)
        decoded.clear();
    return decoded;
}

void Text(CStringW& member, const Value& value)
{
    if (value)
        member = *value;
}

void TextAlways(CStringW& member, const Value& value)
{
    member = value.value_or(CStringW());
}

void TextFallback(CStringW& member, const Value& value)
{
    if (member.empty())
        Text(member, value);
}

void Decoded(CStringW& member, const Value& value)
{
    if (value)
        member = Decode(*value, CP_ACP);
}

void DecodedUtf8(CStringW& member, const Value& value)
{
    if (value)
        member = Decode(*value, CP_UTF8);
}

void Unsigned(ULONG& member, const Value& value)
{
    if (value)
        member = std::wcstoul(value->c_str(), nullptr, kDecimal);
}

void UnsignedAlways(ULONG& member, const Value& value)
{
    member = 0;
    Unsigned(member, value);
}

void Unsigned64(ULONGLONG& member, const Value& value)
{
    if (value)
        member = std::wcstoull(value->c_str(), nullptr, kDecimal);
}

void AccountNumber(ULONG& member, const Value& value)
{
    Unsigned(member, value);
    if (member == ULONG_MAX)
        member = 0;
}

void Signed(int& member, const Value& value)
{
    if (value)
        member = std::wcstol(value->c_str(), nullptr, kDecimal);
}

void SignedFallback(int& member, const Value& value)
{
    if (member == -1)
        Signed(member, value);
}

void Strict(int& member, const Value& value)
{
    if (value)
        member = CLaunchCommandInfo::StrToIntStrict(value->c_str());
}

void UnsignedNonEmpty(ULONG& member, const Value& value)
{
    if (HasText(value))
        Unsigned(member, value);
}

void UnsignedNonEmptyAsInt(int& member, const Value& value)
{
    auto number = static_cast<ULONG>(member);
    UnsignedNonEmpty(number, value);
    member = static_cast<int>(number);
}

void SignedNonEmpty(int& member, const Value& value)
{
    if (HasText(value))
        Signed(member, value);
}

void Flag(BOOL& member, const Value& value)
{
    SetWhenEqual(member, value, L"1");
}

void FlagAlways(BOOL& member, const Value& value)
{
    member = FALSE;
    Flag(member, value);
}

void FlagLoop(BOOL& member, const Value& value)
{
    SetWhenEqual(member, value, L"loop");
}

void FlagTrue(BOOL& member, const Value& value)
{
    SetWhenEqual(member, value, L"true");
}

void Latch(BOOL& member, const Value& value)
{
    if (!member)
        Flag(member, value);
}

void Presence(BOOL& member, const Value& value)
{
    member = value.has_value();
}

void PageType(CStringW& member, const Value& value)
{
    if (value)
        DecodedUtf8(member, FindValue(base::UrlDecode(*value, CP_UTF8), L"pg_type="));
}

}  // namespace launch
