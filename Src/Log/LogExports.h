#pragma once

// The C logging interface that the DLL exports. Any thread may call any of it.
extern "C"
{
    // Each writer answers 1 when its line was handed to the host's log manager. Only levels 1 to 3 are written, and
    // the narrow writers refuse text that is not ASCII.
    int ZvLogOutToFileW(const wchar_t* module, const wchar_t* tag, unsigned level, const char* file, int line,
                        const char* function, const wchar_t* format, ...);
    int ZvLogOutToFileFMTW(const wchar_t* module, const wchar_t* tag, unsigned level, const char* file, int line,
                           const wchar_t* function, const wchar_t* message);
    int ZvLogOutToFileNoFormatW(const wchar_t* module, const wchar_t* tag, unsigned level, const char* file, int line,
                                const wchar_t* function, const wchar_t* message);
    int ZvLogOutToFileA(const char* module, const char* tag, unsigned level, const char* file, int line,
                        const char* function, const char* format, ...);
    int ZvLogOutToFileFMTA(const char* module, const char* tag, unsigned level, const char* file, int line,
                           const char* function, const char* message);
    int ZvLogOutToFileNoFormatA(const char* module, const char* tag, unsigned level, const char* file, int line,
                                const char* function, const char* message);

    // Loads the log manager when it is needed, and answers whether a line would be written now.
    int InitLogModule();
    int AsyncLoadLogModule(const wchar_t* text);

    // These two set the log switch: from user.ini and the cached toggles, or as told. The name is not used.
    int ReloadLogConfig();
    int OpenLogManager(int enable, const wchar_t* name);

    // The modes are 2, 3 and 4.
    int ZvLogUpload(unsigned mode, int value);

    // Stops the log manager for the rest of the process. The second form ends the process with the exit code when
    // that takes longer than the time-out.
    int ReleaseLogManager();
    int ReleaseLogManagerTimeoutKill(unsigned exitCode, unsigned long timeoutMs);
}
