#pragma once

#ifdef KoHttpModule_EXPORTS
#define KOHTTPMODULE_API __declspec(dllexport)
#else
#define KOHTTPMODULE_API __declspec(dllimport)
#endif
