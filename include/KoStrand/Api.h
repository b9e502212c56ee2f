#pragma once

#ifdef KoStrand_EXPORTS
#define KOSTRAND_API __declspec(dllexport)
#else
#define KOSTRAND_API __declspec(dllimport)
#endif
