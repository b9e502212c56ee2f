#pragma once

#include "HostServices/JsonPropertyBag.h"
#include "Log/Log.h"

// Logs the answer of the calling handler.
#define LOG_ANSWER(answer) LOG_INFO(L"[callers][%s]params=%s", answer)

namespace webinterface
{

// The answer of a call that failed.
inline JsonPropertyBag MakeResult(int code, const wchar_t* message)
{
    JsonPropertyBag result;
    result.m_mapInt["code"] = code;
    result.m_mapWString["msg"] = message;
    return result;
}

// The answer of a call that has nothing to tell: {"code":0}.
inline CComBSTR PlainAnswer()
{
    return JsonPropertyBag().ToJsonBSTR();
}

// A host's narrow text as a bare answer.
inline CComBSTR AnsiAnswer(std::string_view text)
{
    return CComBSTR(FromCodePage(text, CP_THREAD_ACP));
}

}  // namespace webinterface
