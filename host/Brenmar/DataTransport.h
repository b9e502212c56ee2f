#pragma once

#include "Brenmar/DataTransport.h"
#include "host/Brenmar/Control.h"

namespace host
{

// Records a call of an operation that hands something out, and tells whether a test lets it succeed.
bool MayCreate(const char* operation);

hvdlproxy::IHVDataTransportFactory& DataTransportFactory();

// The URLs and parameters that one of the factory's transports was given.
const Transfer& TransferOf(const hvdlproxy::IHVDataTransport& transport);

}  // namespace host
