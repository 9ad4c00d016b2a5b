#!/usr/bin/env bash
# Makes the Debian package with cpack from the build folder and checks it: the files where a
# Debian system expects them, dependencies from dpkg-shlibdeps plus the Qt display plugins,
# maintainer scripts that reload the udev rules, and a program that runs from the unpacked tree.
#
#   deb-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d /tmp/m412-deb.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libhidapi-hidraw0 libudev1 libx11-6 libjpeg qt6-qpa-plugins; do
  grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = vextrion-m412 ] || fail "package name"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/files"
for f in ./usr/bin/vextrion-m412 ./usr/share/vextrion-m412/skins/skin_main.ini \
         ./usr/share/vextrion-m412/lang/en.txt ./usr/lib/udev/rules.d/60-vextrion-m412.rules \
         ./etc/xdg/autostart/vextrion-m412.desktop ./usr/share/man/man1/vextrion-m412.1 \
         ./usr/share/icons/hicolor/48x48/apps/vextrion-m412.png; do
  grep -qx "$f" "$tmp/files" || fail "$f is not in the package"
done
if grep -q '^\./usr/local\|/_CPack_Packages/\|^\./tmp' "$tmp/files"; then
  fail "files outside the Debian layout: $(grep '^\./usr/local\|_CPack\|^\./tmp' "$tmp/files")"
fi

dpkg-deb -e "$deb" "$tmp/control"
for script in postinst postrm; do
  [ -x "$tmp/control/$script" ] || fail "no executable $script"
  grep -q 'udevadm control --reload-rules' "$tmp/control/$script" || fail "$script does not reload udev"
  sh -n "$tmp/control/$script" || fail "$script is not valid sh"
done

grep -qx /etc/xdg/autostart/vextrion-m412.desktop "$tmp/control/conffiles" ||
  fail "the login entry is not a conffile"

dpkg-deb -x "$deb" "$tmp/tree"
version=$("$tmp/tree/usr/bin/vextrion-m412" --version)
[ "$version" = "vextrion-m412 $(dpkg-deb -f "$deb" Version)" ] || fail "version: $version"
echo "package test passed: $(basename "$deb")"
