#pragma once

#include "Support/GameTest.h"

// A test of mobile games. SampleEmulator.exe plays the emulator's programs; the test can also speak as one of them.
class CEmulatorTest : public CGameTest
{
protected:
    CEmulatorTest();

    // Programs that start from now on wait after sending this message. With 0 they end without a word.
    static void HoldProgramsAt(uint32_t messageId);

    // An emulator with the ERX engine, which the sample package is listed for.
    void PutEmulator();
    CStringW EmulatorPath(CStringView file) const { return HomePath(LR"(games\emulator\)").append(file); }
    static CStringW EmulatorKey(CStringView part) { return CStringW(LR"(SOFTWARE\Harvune\Gamoria\)").append(part); }

    // The tasks' windows in this process.
    static std::vector<HWND> TaskWindows();

    // To the one task that has a window, from a window of the test.
    void Send(uint32_t id, uint32_t first = 0, uint32_t second = 0);
    void SendPayload(void* payload, DWORD size);

    // What that window has received since the last call: "CHANNEL ID NAME".
    Texts TakeRequests() { return std::exchange(m_requests, {}); }
    void DuringNextRequest(std::function<void()> action) { m_duringRequest = std::move(action); }

    // The journal once the programs have ended, with each task window's number as "W".
    Texts Commands();

    // Lets the programs end, and the task take the step that it polls for.
    void FinishStep();

    void PumpUntilStage(CStringView keyId, ULONG stage);

    const std::string m_program = ContentOf(BuiltFile(L"SampleEmulator.exe"));
    const CStringW m_keyId = UniqueKeyId(L"mobile");
    const std::string m_key = ToUtf8(m_keyId);

private:
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const UniqueResource<HWND, DestroyWindow> m_window;
    const UniqueResource<HHOOK, UnhookWindowsHookEx> m_hook;
    Texts m_requests;
    std::function<void()> m_duringRequest;
};
