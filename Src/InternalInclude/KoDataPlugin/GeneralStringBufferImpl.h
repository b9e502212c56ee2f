#pragma once

#include "InternalInclude/KoDataPlugin/UnknownObjectImpl.h"
#include "KoChannelBase/Buffer.h"

#include <string>
#include <utility>

namespace UtilKo::Base::_Detail
{

// Owns the bytes of a request's body for as long as the HTTP module needs them.
class GeneralStringBufferImpl : public UnknownObjectImpl<IBuffer>
{
public:
    explicit GeneralStringBufferImpl(std::string bytes) : m_strBytes(std::move(bytes)) {}

    void STDMETHODCALLTYPE GetData(const char** data, size_t* size) override
    {
        if (data)
            *data = m_strBytes.data();
        if (size)
            *size = m_strBytes.size();
    }

private:
    const std::string m_strBytes;
};

}  // namespace UtilKo::Base::_Detail
