#include "KoStrand/StringAdapter.h"

namespace KoStrand
{

CStringAdapter::CStringAdapter(CStringW text) : m_strText(std::move(text)) {}

std::string CStringAdapter::Utf8() const
{
    return ToUtf8(m_strText);
}

}  // namespace KoStrand
