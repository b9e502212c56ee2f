#pragma once

#include "com/String.h"
#include "KoStrand/Api.h"

#include <string>

namespace KoStrand
{

// A text in the form in which the host's libraries hand it from one module to another.
class KOSTRAND_API CStringAdapter
{
public:
    explicit CStringAdapter(CStringW text);

    std::string Utf8() const;

private:
    CStringW m_strText;
};

}  // namespace KoStrand
