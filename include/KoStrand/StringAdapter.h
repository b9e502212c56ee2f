#pragma once

#include "com/String.h"
#include "KoStrand/Api.h"

#include <string>

namespace KoStrand
{

// A text that the receiver reads in the encoding it needs.
class KOSTRAND_API CStringAdapter
{
public:
    explicit CStringAdapter(CStringW text);

    const CStringW& Wide() const;
    std::string Utf8() const;

private:
    CStringW m_strText;
};

}  // namespace KoStrand
