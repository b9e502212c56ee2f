#pragma once

#include "com/String.h"

#include <optional>

// The ways in which the value of a launch command's key becomes a member. Unless its comment says otherwise, a rule
// leaves the member alone when the key is absent.
namespace launch
{

// Nothing stands for a key that is absent.
using Value = std::optional<CStringW>;

Value FindValue(const CStringW& command, std::wstring_view key);

// Undoes the URL encoding of a value. One whose escapes hide a NUL, at which whoever reads it as a C string would end
// it, becomes empty, as the bridge refuses such a text.
CStringW Decode(const CStringW& value, UINT codePage);

void Text(CStringW& member, const Value& value);
void TextAlways(CStringW& member, const Value& value);    // Empty when absent.
void TextFallback(CStringW& member, const Value& value);  // Only while the member is empty.
void Decoded(CStringW& member, const Value& value);
void DecodedUtf8(CStringW& member, const Value& value);

void Unsigned(ULONG& member, const Value& value);
void UnsignedAlways(ULONG& member, const Value& value);  // 0 when absent.
void Unsigned64(ULONGLONG& member, const Value& value);
void AccountNumber(ULONG& member, const Value& value);  // 0 for a number that is too large.
void Signed(int& member, const Value& value);
void SignedFallback(int& member, const Value& value);  // Only while the member is -1.
void Strict(int& member, const Value& value);

// These take an empty value as an absent one.
void UnsignedNonEmpty(ULONG& member, const Value& value);
void UnsignedNonEmptyAsInt(int& member, const Value& value);
void SignedNonEmpty(int& member, const Value& value);

// Flags are set by one exact value and cleared by any other.
void Flag(BOOL& member, const Value& value);
void FlagAlways(BOOL& member, const Value& value);  // Cleared when absent.
void FlagLoop(BOOL& member, const Value& value);
void FlagTrue(BOOL& member, const Value& value);

void Latch(BOOL& member, const Value& value);     // Set by "1" and never cleared.
void Presence(BOOL& member, const Value& value);  // Whether the key occurs at all.

// The value is itself an encoded list of pairs, of which "pg_type=" is taken.
void PageType(CStringW& member, const Value& value);

}  // namespace launch
