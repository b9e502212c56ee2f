/*
 * Marks functions as exported where KoChannelBase_EXPORTS is defined, otherwise as imported.
 */
#pragma once

#ifdef KoChannelBase_EXPORTS
#define KOCHANNELBASE_API __declspec(dllexport)
#else
#define KOCHANNELBASE_API __declspec(dllimport)
#endif
