#pragma once

#include "com/String.h"

#include <functional>
#include <mutex>
#include <set>

// Stands between the DLL and Windows while a test feeds it nonsense. A file that is written, moved or removed anywhere
// but in the folder for its kind fails the test, and is not touched. No program is ever started. There is one at
// a time.
class CFence
{
public:
    // Hears of each launch in its place, and answers whether it succeeds.
    using Launcher = std::function<bool(const CStringW& file, const CStringW& parameters)>;

    explicit CFence(CStringW home);
    CFence(const CFence&) = delete;
    CFence& operator=(const CFence&) = delete;
    ~CFence();

    // Must follow each loading of the DLL.
    static void Enclose(HMODULE product);

    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    // A list file says where its tasks' files are, and the DLL takes its word. Such a path and its folder are still
    // kept from harm, but no longer fail the test.
    void Excuse(const CStringW& path);

    // Whether the file or folder may be touched. Any thread may ask.
    bool AdmitsFile(const CStringW& path);
    bool AdmitsFolder(const CStringW& path);

    bool Launch(const CStringW& file, const CStringW& parameters);

private:
    CStringW RelativeToHome(const CStringW& path) const;
    bool Refuse(const CStringW& path);

    const CStringW m_strHome;
    Launcher m_launcher;
    std::mutex m_mutex;
    std::set<CStringW> m_setExcused;
};
