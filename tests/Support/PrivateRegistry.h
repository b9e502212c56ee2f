#pragma once

#include "com/Handle.h"
#include "com/String.h"

#include <vector>

// Gives this process an empty HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of its own for as long as it lives, so that
// tests running side by side do not meet.
class CPrivateRegistry
{
public:
    CPrivateRegistry();
    CPrivateRegistry(const CPrivateRegistry&) = delete;
    CPrivateRegistry& operator=(const CPrivateRegistry&) = delete;
    ~CPrivateRegistry();

    // Does the same for another root. HKEY_CLASSES_ROOT is not private at first, since the shell and automation need
    // it.
    void Isolate(HKEY root);

    // Where another process finds a private root: a key below its own HKEY_CURRENT_USER.
    CStringW PathOf(HKEY root) const;

private:
    CStringW m_strPath;
    UniqueRegKey m_key;
    std::vector<HKEY> m_vecRoots;
};
