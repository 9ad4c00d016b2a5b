#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with the /usr prefix, checks the layout, and runs
# the installed program from there: it must find its data in share/vextrion-m412/, keep its
# configuration in $XDG_CONFIG_HOME/vextrion-m412/ and write nothing under the install tree.
# Then the same copy with a skin missing, without its main window, and with a configuration
# folder that cannot be made.
#
#   install-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d /tmp/m412-install.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
  { cat "$tmp/install.log"; fail "cmake --install"; }

for f in usr/bin/vextrion-m412 \
         usr/share/vextrion-m412/skins/skin_main.ini \
         usr/share/vextrion-m412/skins/manifest.txt \
         usr/share/vextrion-m412/lang/en.txt \
         usr/share/vextrion-m412/lang/zh-CN.txt \
         usr/share/vextrion-m412/lang/zh-TW.txt \
         usr/share/vextrion-m412/Icon.ico \
         usr/share/vextrion-m412/IconUnplug.ico \
         usr/lib/udev/rules.d/60-vextrion-m412.rules \
         etc/xdg/autostart/vextrion-m412.desktop \
         usr/share/man/man1/vextrion-m412.1; do
  [ -e "$root/$f" ] || fail "$f is not installed"
done
ls "$root"/usr/share/applications/*.desktop >/dev/null 2>&1 || fail "no desktop file"
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no metainfo file"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/vextrion-m412.png" ] ||
    fail "no ${size}x${size} icon"
done
# Every skin file the build made is installed, and nothing of the build's own (the marker,
# a configuration, the tests) comes along.
while read -r name; do
  [ -f "$root/usr/share/vextrion-m412/skins/$name" ] || fail "skins/$name is not installed"
done <"$build/skins/manifest.txt"
[ ! -e "$root/usr/share/vextrion-m412/skins/.generated" ] || fail "the build marker is installed"
if find "$root" -name 'test_*' -o -name 'config' -o -name 'bench_*' | grep -q .; then
  fail "build files are installed: $(find "$root" -name 'test_*' -o -name 'config' -o -name 'bench_*')"
fi

# Runs the installed copy with a clean desktop environment of its own. Extra words go to the
# program; its stdout and stderr land in $tmp/out and $tmp/err, its exit code in $code.
run() {
  local shots=$1; shift
  rm -rf "$shots"
  mkdir -p "$tmp/home" "$tmp/runtime"
  chmod 700 "$tmp/runtime"
  set +e
  # Only what a login would give, plus the sanitizers' settings of a sanitized build.
  env -i PATH="$PATH" HOME="$tmp/home" XDG_CONFIG_HOME="$config_home" \
      ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
      ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
      XDG_DATA_HOME="$tmp/home/.local/share" XDG_DATA_DIRS="$tmp/none" \
      XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
      timeout 120 "$root/usr/bin/vextrion-m412" --sim --shots "$shots" "$@" \
      >"$tmp/out" 2>"$tmp/err"
  code=$?
  set -e
}

# 1. The installed copy as it is.
touch "$tmp/stamp"
sleep 1
config_home=$tmp/config
run "$tmp/shots"
[ "$code" -eq 0 ] || { cat "$tmp/err"; fail "the installed program ended with $code"; }
[ -s "$tmp/shots/main.png" ] || { cat "$tmp/err"; fail "no main window shot"; }
[ -s "$tmp/shots/macro-manager.png" ] || fail "no macro window shot"
if grep -q "incomplete\|cannot be saved" "$tmp/err"; then cat "$tmp/err"; fail "complained"; fi
[ -s "$config_home/vextrion-m412/macro.qor" ] || fail "no configuration in XDG_CONFIG_HOME"
changed=$(find "$root" -newer "$tmp/stamp")
[ -z "$changed" ] || fail "written under the install tree: $changed"

# 2. One skin missing: named once, and the program still runs.
skins=$root/usr/share/vextrion-m412/skins
mv "$skins/skin_macro_manager.ini" "$tmp/skin_macro_manager.ini"
run "$tmp/shots-missing"
[ "$code" -eq 0 ] || { cat "$tmp/err"; fail "ended with $code when a skin is missing"; }
[ "$(grep -c 'skins/skin_macro_manager.ini' "$tmp/err")" -eq 1 ] ||
  { cat "$tmp/err"; fail "the missing skin is not named once"; }
[ -s "$tmp/shots-missing/main.png" ] || fail "no main window with a skin missing"
mv "$tmp/skin_macro_manager.ini" "$skins/skin_macro_manager.ini"

# 3. No main window skin: said, and the start ends cleanly.
mv "$skins/skin_main.ini" "$tmp/skin_main.ini"
run "$tmp/shots-nomain"
[ "$code" -eq 1 ] || { cat "$tmp/err"; fail "ended with $code without its main skin"; }
grep -q 'skins/skin_main.ini' "$tmp/err" || fail "the missing main skin is not named"
mv "$tmp/skin_main.ini" "$skins/skin_main.ini"

# 4. A configuration folder that cannot be made: said once; the program runs on defaults and
# leaves nothing behind.
touch "$tmp/not-a-folder"
config_home=$tmp/not-a-folder
run "$tmp/shots-readonly"
[ "$code" -eq 0 ] || { cat "$tmp/err"; fail "ended with $code with an unwritable configuration"; }
[ "$(grep -c 'cannot be saved' "$tmp/err")" -eq 1 ] ||
  { cat "$tmp/err"; fail "the configuration problem is not said once"; }
[ -s "$tmp/shots-readonly/main.png" ] || fail "no main window with an unwritable configuration"
[ -f "$tmp/not-a-folder" ] && [ ! -s "$tmp/not-a-folder" ] || fail "the file in the way changed"

echo "install test passed"
