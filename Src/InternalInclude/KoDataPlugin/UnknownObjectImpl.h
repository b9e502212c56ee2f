#pragma once

#include "com/Object.h"

namespace UtilKo::Base
{

// The base of an object with one interface that is handed to the host's HTTP module, whose threads then share it.
template <class Interface>
class UnknownObjectImpl : public Interface, public CComObjectRootEx
{
public:
    COM_MAP(Interface);
};

}  // namespace UtilKo::Base
