#include "GeneralFile/Emulator/CommandLines.h"

#include <algorithm>

namespace
{
// However it is quoted, an argument that begins with "-" reads as a switch.
CStringView DropLeadingDashes(CStringView text)
{
    return text.substr(std::min(text.find_first_not_of(L'-'), text.size()));
}
}  // namespace

bool IsValidPackageName(CStringView package)
{
    return !package.empty() && std::ranges::all_of(package, [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
               c == L'_';
    });
}

CStringW QuoteArgument(CStringView text)
{
    if (!text.empty() && text.find_first_of(L" \t\n\v\"") == CStringView::npos)
        return CStringW(text);

    // Backslashes are doubled only where a quote follows them, the closing one included.
    CStringW quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : text)
    {
        if (c == L'"')
            quoted.append(backslashes + 1, L'\\');
        backslashes = c == L'\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

CStringW BuildInstallerCommand(HWND window, CStringView supplyId, bool upgrade)
{
    const CStringW command = FormatText(L"-from PEMLOX -install_erx_rootfs -msgwnd %ld -supplyid %s",
                                        HandleToLong(window), QuoteArgument(supplyId));
    return command + (upgrade ? L" -update" : L"");
}

CStringW BuildEngineCommand(const Engine& engine, HWND window, bool upgrade)
{
    return FormatText(upgrade ? engine.upgradeCommand : engine.installCommand, HandleToLong(window));
}

CStringW BuildApkDownloadCommand(CStringView package, CStringView supplyId, HWND window)
{
    return FormatText(L"-pkg %s -supplyid %s -msgwnd %ld -nownd -dontinstallapk -from Pemlox", QuoteArgument(package),
                      QuoteArgument(supplyId), HandleToLong(window));
}

CStringW BuildGameListCommand(HWND window)
{
    return FormatText(L"-from Pemlox -msgwnd %ld -launchservice", HandleToLong(window));
}

CStringW BuildApkInstallCommand(CStringView package, HWND window, CStringView shownName, CStringView supplyId)
{
    return FormatText(L"-pkg %s -msgwnd %ld -displayname %s -apksupplyid %s -launchservice -from Pemlox",
                      QuoteArgument(package), HandleToLong(window), QuoteArgument(DropLeadingDashes(shownName)),
                      QuoteArgument(supplyId));
}

CStringW BuildUninstallCommand(CStringView package, HWND window)
{
    return FormatText(L"-uninstall %s -msgwnd %ld -launchservice", QuoteArgument(package), HandleToLong(window));
}

CStringW BuildStartGameCommand(CStringView package)
{
    return FormatText(L"-launchservice -startpkg %s -from Pemlox", QuoteArgument(package));
}
