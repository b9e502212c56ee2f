#include "KoStrand/StringAdapter.h"

namespace KoStrand
{

CStringAdapter::CStringAdapter(CStringW text) : m_strText(std::move(text)) {}

const CStringW& CStringAdapter::Wide() const
{
    return m_strText;
}

std::string CStringAdapter::Utf8() const
{
    return ToUtf8(m_strText);
}

}  // namespace KoStrand
