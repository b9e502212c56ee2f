# Where the cache is and how Wine is set up. Sourced by ./dev and by run-in-wine.

cache=$(realpath -m "${PEMLOX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pemlox-download}")

WINEPREFIX=$(realpath -m "${PEMLOX_WINEPREFIX:-$cache/wine}")
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No offer to install .NET or a browser engine, and no entries in the user's menus.
export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
# Wine's debugger prints a backtrace of a crash, but then often lets the program exit with status 0.
[[ ${PEMLOX_BACKTRACE:-} ]] || WINEDLLOVERRIDES+=';winedbg.exe='
# Wine needs a UTF-8 locale for file names in Chinese.
export LC_ALL=C.UTF-8
# Windows and the clipboard stay off the user's desktop.
unset DISPLAY WAYLAND_DISPLAY
