#!/usr/bin/env bash
# Fetches the Jua display typeface (SIL Open Font License) from the npm registry's
# @expo-google-fonts/jua package into tools/third_party/jua/, once. The build bakes it as
# "PlimoLeap/Fonts/Jua"; without it (no network, say) the build bakes a Nanum face in its place,
# so a failed fetch is reported and never fails the set-up.
set -uo pipefail
cd "$(dirname "$0")/.."

dest=tools/third_party/jua
font="$dest/Jua_400Regular.ttf"
licence="$dest/LICENSE_FONT"

if [ -s "$font" ] && [ -s "$licence" ]; then
  echo "fetch-fonts: Jua already in $dest"
  exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
  echo "fetch-fonts: npm not found; the build will bake a Nanum face as PlimoLeap/Fonts/Jua"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "fetch-fonts: fetching @expo-google-fonts/jua from the npm registry"
# No retries and a short timeout: offline, or with only Debian's mirror reachable, the set-up
# moves on to the stand-in face within seconds instead of waiting out npm's retry back-off.
if ! (cd "$work" && timeout 60 npm pack --silent --fetch-retries=0 --fetch-timeout=15000 @expo-google-fonts/jua >pack.log 2>&1); then
  echo "fetch-fonts: could not fetch @expo-google-fonts/jua (offline?); the build will bake a Nanum face as PlimoLeap/Fonts/Jua"
  exit 0
fi
tarball="$(ls "$work"/*.tgz 2>/dev/null | head -n 1)"
if [ -z "$tarball" ] || ! tar -xzf "$tarball" -C "$work" package/400Regular/Jua_400Regular.ttf package/LICENSE_FONT; then
  echo "fetch-fonts: the package did not hold Jua_400Regular.ttf and its licence; the build will bake a Nanum face as PlimoLeap/Fonts/Jua"
  exit 0
fi
mkdir -p "$dest"
cp "$work/package/400Regular/Jua_400Regular.ttf" "$font"
cp "$work/package/LICENSE_FONT" "$licence"
echo "fetch-fonts: Jua and its licence written to $dest"
