#pragma once

#ifdef Ostrel_EXPORTS
#define OSTREL_API __declspec(dllexport)
#else
#define OSTREL_API __declspec(dllimport)
#endif
