#pragma once

#include "Brenmar/Api.h"
#include "com/String.h"

namespace business
{

// The display names of a format: "480P" and "高清" for "hd".
BRENMAR_API CStringW GetVFormatBitrateName(const CStringW& formatName);
BRENMAR_API CStringW GetVFormatChineseName(const CStringW& formatName);

}  // namespace business
