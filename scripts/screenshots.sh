#!/usr/bin/env bash
# Refreshes docs/screenshots/ with every window the program renders with --shots: a
# simulated keyboard, a fresh settings folder, a private X display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh vextrion-m412 m412_skins
work=$(mktemp -d /tmp/vextrion-m412-screenshots.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/shots"
xvfb-run -a -s "-noreset -screen 0 1280x800x24" \
  build/vextrion-m412 --sim --shots "$work/shots" --config "$work/config"
shopt -s nullglob
shots=("$work"/shots/*.png)
if [ ${#shots[@]} -eq 0 ]; then
  echo "screenshots.sh: the program rendered no PNG files" >&2
  exit 1
fi
rm -rf docs/screenshots
mkdir -p docs/screenshots
cp "${shots[@]}" docs/screenshots/
# Smaller files without loss, where optipng is installed.
if command -v optipng >/dev/null 2>&1; then
  optipng -quiet -o2 docs/screenshots/*.png
fi
echo "docs/screenshots: ${#shots[@]} files, $(du -sh docs/screenshots | cut -f1)"
