# Sourced by tools/test, tools/demo and tools/bench: brings up a virtual
# display, a persistent wineserver and a warmed 32-bit prefix, and takes
# down on exit what it started.
#   wine_env_up PREFIX
. "$(dirname "${BASH_SOURCE[0]}")/wine-vars.sh"

wine_env_up() {
  wine_vars "$1"
  started_xvfb=""
  trap wine_env_down EXIT
  if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and reports it once it listens: a
    # free lock file alone misses a server in another container or chroot
    # on the same network, whose abstract socket would take our clients.
    local numfile i
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
    started_xvfb=$!
    for i in $(seq 1 100); do
      [ -s "$numfile" ] && break
      sleep 0.1
    done
    [ -s "$numfile" ] || { echo "Xvfb did not start" >&2; rm -f "$numfile"; return 1; }
    export DISPLAY=":$(cat "$numfile")"
    rm -f "$numfile"
  fi
  mkdir -p "$WINEPREFIX"
  echo "$DISPLAY" > "$WINEPREFIX/.display"
  wine_session_up
}

# A persistent wineserver and the prefix's services, started here so that
# none of them holds a test's output open.
wine_session_up() {
  wineserver -p
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX ..."
    # The first process of a missing prefix creates it, starting wineboot
    # itself; running "wineboot --init" as that process starts a second
    # one, and two service managers then hang the first start of a service
    # (the COM activator among them).
    wine cmd /c exit >/dev/null 2>&1
  fi
  # With no window manager on the virtual display, managed windows wait
  # about two seconds to be mapped before they answer input.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # Our MAPI32.DLL in the system folder, not Wine's own of that name: Wine
  # prefers its built-in library even to a file beside the program.
  wine reg add 'HKCU\Software\Wine\DllOverrides' /v mapi32 /d native,builtin /f >/dev/null 2>&1
  # Warm-up: the COM activator runs before the first test activates a server.
  wine net start rpcss >/dev/null 2>&1 || true
}

# Ends every process of the prefix and starts a new session.
wine_session_restart() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wine_session_up
}

wine_env_down() {
  wineserver -k >/dev/null 2>&1 || true
  rm -f "$WINEPREFIX/.display"
  if [ -n "$started_xvfb" ]; then
    kill "$started_xvfb" 2>/dev/null || true
    wait "$started_xvfb" 2>/dev/null || true
  fi
}
