#!/usr/bin/env bash
# Builds the demo installer and runs it in a window: the package writer appends a small
# application ("Kestrel Notes"), the installer's "kestrix" image fonts, an Italian translation of
# the installer's texts and our own banner to the kxpkg program. The installer puts the
# application into $HOME/Applications/KestrelNotes; running it again overwrites the files the
# package marks for overwriting.
#
#   scripts/demo.sh            build, then run the installer (needs a display)
#   scripts/demo.sh --build    build the installer only; its path is printed
#
# Environment: KX_BUILD (default build/default) is the build folder, KX_DEMO_OUT (default
# $KX_BUILD/demo) where the installer and its manifest are written.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${KX_BUILD:-$root/build/default}"
out="${KX_DEMO_OUT:-$build/demo}"
demo="$root/scripts/demo"

if [ "${KX_DEMO_SKIP_BUILD:-0}" != 1 ]; then
  export CCACHE_BASEDIR="$root"
  scripts/install-deps.sh
  [ -f "$build/build.ninja" ] || cmake --preset default
  cmake --build "$build" --target kxpkg kxpkgwrite kxi18nwrite kxkff
fi

mkdir -p "$out/locale/it-it"
"$build/tools/pkgwriter/kxi18nwrite" kxpkg Italiano it-it "$demo/it-it.txt" "$out/locale/it-it/kxpkg.kxo"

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
} > "$manifest"

"$build/tools/pkgwriter/kxpkgwrite" "$build/src/installer/kxpkg" "$manifest" "$out/kxpkg"
echo "demo installer: $out/kxpkg"
[ "${1:-}" = "--build" ] && exit 0
exec "$out/kxpkg"
