/*
 * Marks functions as exported where Brenmar_EXPORTS is defined, otherwise as imported.
 */
#pragma once

#ifdef Brenmar_EXPORTS
#define BRENMAR_API __declspec(dllexport)
#else
#define BRENMAR_API __declspec(dllimport)
#endif
