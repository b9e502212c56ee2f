#pragma once

#ifdef PemloxBase_EXPORTS
#define PEMLOXBASE_API __declspec(dllexport)
#else
#define PEMLOXBASE_API __declspec(dllimport)
#endif
