# Sourced: the one definition of the Wine environment the tools run Windows
# programs in.
#   wine_vars PREFIX     the 32-bit prefix and Wine's settings; a WINEDEBUG or
#                        WINEDLLOVERRIDES already set is kept
#   wine_prefix_display  the display the prefix's session runs on, unless
#                        DISPLAY is set
wine_vars() {
  export WINEARCH=win32 WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
}

# wine_env_up writes the display it brings up into the prefix's .display.
wine_prefix_display() {
  if [ -z "${DISPLAY:-}" ] && [ -f "$WINEPREFIX/.display" ]; then
    export DISPLAY=$(cat "$WINEPREFIX/.display")
  fi
}
