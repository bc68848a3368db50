# Sourced by tools/test and tools/demo: brings up a virtual display, a
# persistent wineserver and a warmed 32-bit prefix, and takes down on exit
# what it started.
#   wine_env_up PREFIX
wine_env_up() {
  export WINEARCH=win32 WINEPREFIX=$1 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  started_xvfb=""
  if [ -z "${DISPLAY:-}" ]; then
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    started_xvfb=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
  trap wine_env_down EXIT
  mkdir -p "$WINEPREFIX"
  wineserver -p
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX ..."
    wine wineboot --init >/dev/null 2>&1
  fi
  echo "$DISPLAY" > "$WINEPREFIX/.display"
  # With no window manager on the virtual display, managed windows wait
  # about two seconds to be mapped before they answer input.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

wine_env_down() {
  wineserver -k >/dev/null 2>&1 || true
  rm -f "$WINEPREFIX/.display"
  if [ -n "$started_xvfb" ]; then
    kill "$started_xvfb" 2>/dev/null || true
    wait "$started_xvfb" 2>/dev/null || true
  fi
}
