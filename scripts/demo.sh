#!/usr/bin/env bash
# Builds the demo installer and runs it in a window: the package writer appends a small
# application ("Kestrel Notes"), the installer's "kestrix" image fonts, an Italian translation of
# the installer's texts and our own banner to a copy of the kxpkg program without its debug
# information. The installer puts the application into $HOME/Applications/KestrelNotes; running it
# again overwrites the files the package marks for overwriting.
#
#   scripts/demo.sh            build, then run the installer (needs a display)
#   scripts/demo.sh --build    build the installer only; its path is printed
#
# Each step runs only when what it makes is older than what it is made from: the Debian packages
# are installed once per change of scripts/install-deps.sh, the programs are built when a source
# changed, the installer is written again when one of its parts changed.
#
# Environment: KX_BUILD (default build/default) is the build folder, KX_DEMO_OUT (default
# $KX_BUILD/demo) where the installer and its manifest are written, KX_DEMO_SKIP_BUILD=1 uses the
# programs as they are, KX_DEMO_SCHEME and KX_DEMO_DECORATOR (default "Default", no appearance
# page) name the colour scheme and decorator the package asks for.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${KX_BUILD:-$root/build/default}"
out="${KX_DEMO_OUT:-$build/demo}"
demo="$root/scripts/demo"

# True when the file is missing or older than any of the others (files or folders, searched whole).
stale() {
  local made="$1"
  shift
  [ ! -e "$made" ] || [ -n "$(find "$@" -newer "$made" -print -quit 2>/dev/null)" ]
}

if [ "${KX_DEMO_SKIP_BUILD:-0}" != 1 ]; then
  source scripts/ccache-env.sh
  mkdir -p "$build"
  if stale "$build/.deps-installed" scripts/install-deps.sh; then
    scripts/install-deps.sh
    touch "$build/.deps-installed"
  fi
  [ -f "$build/build.ninja" ] || cmake --preset default
  if stale "$build/.demo-built" CMakeLists.txt CMakePresets.json cmake src tools; then
    cmake --build "$build" --target kxpkg kxpkgwrite kxi18nwrite kxkff
    touch "$build/.demo-built"
  fi
fi

mkdir -p "$out/locale/it-it"
if stale "$out/locale/it-it/kxpkg.kxo" "$demo/it-it.txt" "$build/tools/pkgwriter/kxi18nwrite"; then
  (cd "$out" && "$build/tools/pkgwriter/kxi18nwrite" kxpkg Italiano it-it "$demo/it-it.txt" locale/it-it/kxpkg.kxo)
fi
# The program keeps its dynamic symbols (the resource hooks are found through them) and loses
# the rest: about an eighth of its size.
if stale "$out/kxpkg.stripped" "$build/src/installer/kxpkg"; then
  strip --strip-unneeded -o "$out/kxpkg.stripped" "$build/src/installer/kxpkg"
fi

manifest="$out/demo.manifest"
{
  echo "product = Kestrel Notes"
  echo "version = 1.2.0"
  echo "publisher = Kestrix"
  echo "url = https://kestrix.invalid/notes"
  echo "description = The demo application of the Kestrix installer"
  echo "destination = UserAppDir"
  echo "subfolder = KestrelNotes"
  echo "main = bin/kestrel-notes"
  echo "icon = kestrel-notes.png"
  echo "desktop-icon = 0"
  echo "scheme = ${KX_DEMO_SCHEME:-Default}"
  echo "decorator = ${KX_DEMO_DECORATOR:-Default}"
  echo "banner = $demo/banner.png"
  echo "ini = notes|greeting|kxString|Hello from the installer|kxTrue"
  echo "ini = notes|runs|kxInt|0|kxFalse"
  for font in "$build"/fonts/kff/kestrix-14-*.kff; do
    echo "resource = $font | fonts/kff | $(basename "$font")"
  done
  echo "resource = $out/locale/it-it/kxpkg.kxo | locale/it-it | kxpkg.kxo"
  echo "file = $demo/app/bin/kestrel-notes | bin | kestrel-notes | | 1 | 1"
  echo "file = $demo/app/data/notes.txt | data | notes.txt | | 1 | 0"
  echo "file = $demo/app/README.txt | | README.txt | | 1 | 0"
  echo "file = $demo/app/LICENSE.txt | | LICENSE.txt | | 0 | 0"
} > "$manifest.new"
# The manifest names the scheme and decorator asked for: a change of them is a change of it.
if cmp -s "$manifest.new" "$manifest"; then
  rm "$manifest.new"
else
  mv "$manifest.new" "$manifest"
fi

if stale "$out/kxpkg" "$manifest" "$out/kxpkg.stripped" "$out/locale" "$demo" "$build/fonts/kff" \
  "$build/tools/pkgwriter/kxpkgwrite"; then
  # The tools write their logs into the current folder: the output folder keeps them.
  (cd "$out" && "$build/tools/pkgwriter/kxpkgwrite" kxpkg.stripped "$manifest" kxpkg)
fi
echo "demo installer: $out/kxpkg"
[ "${1:-}" = "--build" ] && exit 0
exec "$out/kxpkg"
