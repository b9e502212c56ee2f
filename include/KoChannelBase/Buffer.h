#pragma once

#include "com/Windows.h"

#include <cstddef>

namespace UtilKo::Base
{

struct IBuffer : IUnknown
{
    // Either pointer may be null. The bytes last as long as the buffer.
    virtual void STDMETHODCALLTYPE GetData(const char** data, size_t* size) = 0;
};

}  // namespace UtilKo::Base

__CRT_UUID_DECL(UtilKo::Base::IBuffer, 0x45255D7E, 0x2F3D, 0x4AFB, 0xAA, 0xB9, 0xB3, 0xB8, 0x06, 0xB5, 0x6A, 0x50)
